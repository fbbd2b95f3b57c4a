/*
 * Parses a tool's command line against a table of declared arguments and writes the values
 * straight into the caller's variables. A tool declares its arguments first, each with a pointer
 * to its target, then calls Parse once; the targets have to outlive that call. Parse looks for a
 * help request, then walks the arguments from left to right, passing values through Store, and
 * checks for missing ones last. Its first error ends the parsing with one message and an exit
 * code, and values stored before it stay set.
 */
#include "common/ToolArgs.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iostream>
#include <set>
#include <system_error>
#include <utility>

namespace tools {

namespace {

bool IsHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }

// "-1" is a number, not an option: the range check names it better than "unknown option" would.
bool IsOption(std::string_view arg) { return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9'); }

}  // namespace

std::string WholeNumberText(long long lo, long long hi) {
  std::string text = "a whole number from " + std::to_string(lo);
  return hi == LLONG_MAX ? text + " up" : text + " to " + std::to_string(hi);
}

std::string NumberList(std::vector<long long> numbers) {
  if (numbers.empty()) return "none";
  // Runs can be found only in sorted numbers without duplicates: 7, 5, 1, 6, 3, 5 becomes 1, 3, 5,
  // 6, 7 and is printed as "1, 3 and 5 to 7".
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<std::string> runs;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    std::string run = std::to_string(numbers[i]);
    // A run of just two numbers is entered as two separate ones, so 1, 2, 5 reads "1, 2 and 5" and
    // not "1 to 2 and 5".
    if (j == i + 1) {
      runs.push_back(run);
      run = std::to_string(numbers[j]);
    } else if (j > i) {
      run += " to " + std::to_string(numbers[j]);
    }
    runs.push_back(run);
    i = j + 1;
  }
  std::string text = runs.front();
  for (size_t r = 1; r < runs.size(); ++r) text += (r + 1 == runs.size() ? " and " : ", ") + runs[r];
  return text;
}

std::string ToolArgs::Option::Describe() const { return kind == Kind::Number ? WholeNumberText(lo, hi) : what; }

ToolArgs::ToolArgs(std::string tool, std::string usage) : tool_(std::move(tool)), usage_(std::move(usage)) {}

void ToolArgs::Switch(std::string name, bool* on) {
  Option option{.name = std::move(name), .kind = Kind::Switch};
  option.on = on;
  options_.push_back(std::move(option));
}

void ToolArgs::Text(std::string name, std::string what, std::string* value, bool required) {
  Option option{.name = std::move(name), .kind = Kind::Text, .what = std::move(what), .required = required};
  option.text = value;
  options_.push_back(std::move(option));
}

void ToolArgs::Number(std::string name, long long lo, long long hi, std::optional<long long>* value, bool required) {
  Option option{.name = std::move(name), .kind = Kind::Number, .lo = lo, .hi = hi, .required = required};
  option.number = value;
  options_.push_back(std::move(option));
}

// The order of the PlainText and PlainNumber calls fixes which argument goes where.
void ToolArgs::PlainText(std::string name, std::string what, std::string* value) {
  Option option{.name = std::move(name), .kind = Kind::Text, .what = std::move(what), .required = true};
  option.text = value;
  plain_.push_back(std::move(option));
}

void ToolArgs::PlainNumber(std::string name, long long lo, long long hi, std::optional<long long>* value) {
  Option option{.name = std::move(name), .kind = Kind::Number, .lo = lo, .hi = hi, .required = true};
  option.number = value;
  plain_.push_back(std::move(option));
}

const ToolArgs::Option* ToolArgs::Find(std::string_view name) const {
  for (const Option& option : options_)
    if (option.name == name) return &option;
  return nullptr;
}

// The reason comes back without the argument's name, which the caller puts in front. A refused
// value leaves the target unchanged.
std::optional<std::string> ToolArgs::Store(const Option& option, const std::string& value) {
  if (option.kind == Kind::Text) {
    if (value.empty()) return "needs a value (" + option.what + ")";
    *option.text = value;
    return std::nullopt;
  }
  long long number = 0;
  const char* end = value.data() + value.size();
  // from_chars accepts neither leading spaces nor a plus sign, and it stops at the first character
  // that does not fit: "12x" leaves `stop` short of `end` and is refused below.
  auto [stop, error] = std::from_chars(value.data(), end, number);
  // "from 0 up" has an end after all.
  if (error == std::errc::result_out_of_range && stop == end && option.hi == LLONG_MAX)
    return "must be a whole number from " + std::to_string(option.lo) + " to " + std::to_string(LLONG_MAX) +
           ", got \"" + value + "\"";
  if (error != std::errc{} || stop != end || value.empty() || number < option.lo || number > option.hi)
    return "must be " + option.Describe() + ", got \"" + value + "\"";
  *option.number = number;
  return std::nullopt;
}

std::optional<int> ToolArgs::Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
  // The usage is given whatever else the line holds: whoever asks for it has not got the rest right yet.
  for (const std::string& arg : args) {
    // Past "--" everything is a plain argument, so "-h" there is a value and not a request for
    // help.
    if (arg == "--") break;
    // A help word counts even in the place of a value: "--folder --help" prints the usage.
    if (IsHelp(arg)) {
      out << usage_;
      return 0;
    }
  }

  std::set<std::string> given;
  size_t plainCount = 0;
  bool optionsOver = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" is dropped; a second one is taken as a plain argument.
    if (!optionsOver && arg == "--") {
      optionsOver = true;
      continue;
    }
    // A lone "-" and negative numbers such as "-5" also count as plain arguments here.
    if (optionsOver || !IsOption(arg)) {
      if (plainCount == plain_.size()) return Refuse(arg, "unexpected argument", err);
      if (auto why = Store(plain_[plainCount], arg)) return Refuse(plain_[plainCount].name, *why, err);
      ++plainCount;
      continue;
    }

    // "--name=value" or "--name value".
    std::string name = arg;
    std::optional<std::string> value;
    // The first equals sign splits the argument, so "--folder=a=b" has the value "a=b".
    // "--folder=" has an empty value, which is different from none: Store refuses it instead of
    // the next argument being taken.
    if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const Option* option = Find(name);
    if (!option) return Refuse(name, "unknown option", err);
    if (!given.insert(name).second) return Refuse(name, "given more than once", err);
    if (option->kind == Kind::Switch) {
      if (value) return Refuse(name, "takes no value", err);
      *option->on = true;
      continue;
    }
    if (!value) {
      // The next argument is not taken if it looks like an option, so a forgotten value is
      // reported at the right name. A text that starts with a dash needs the form "--folder=-x",
      // while "-1" is taken and left to the range check.
      if (i + 1 == args.size() || IsOption(args[i + 1]))
        return Refuse(name, "needs a value (" + option->Describe() + ")", err);
      value = args[++i];
    }
    if (auto why = Store(*option, *value)) return Refuse(name, *why, err);
  }

  for (const Option& option : options_)
    if (option.required && !given.contains(option.name))
      return Refuse(option.name, "is required (" + option.Describe() + ")", err);
  // Plain arguments fill up in order, so `plainCount` is also the index of the first one missing.
  if (plainCount < plain_.size())
    return Refuse(plain_[plainCount].name, "is required (" + plain_[plainCount].Describe() + ")", err);
  return std::nullopt;
}

std::optional<int> ToolArgs::Parse(int argc, char** argv) const {
  // Skips the program's name, and gives an empty list when argc is 0.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  return Parse(args, std::cout, std::cerr);
}

int ToolArgs::Refuse(std::string_view argument, std::string_view why, std::ostream& err) const {
  NotFound(argument, why, err);
  err << usage_;
  return kRefused;
}

int ToolArgs::Refuse(std::string_view argument, std::string_view why) const { return Refuse(argument, why, std::cerr); }

int ToolArgs::NotFound(std::string_view argument, std::string_view why, std::ostream& err) const {
  err << tool_ << ": " << argument << ": " << why << "\n";
  return kRefused;
}

int ToolArgs::NotFound(std::string_view argument, std::string_view why) const {
  return NotFound(argument, why, std::cerr);
}

}  // namespace tools
