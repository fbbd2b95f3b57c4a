// The command line of a developer tool, read the same way by every tool: "--name VALUE" or "--name=VALUE"
// options, switches, plain arguments in a fixed order, "--" before plain arguments that start with "-", and
// "-h"/"--help" anywhere for the usage on standard output (exit code 0). A bad argument is refused with one
// line "tool: argument: why" on standard error, the usage after it, and exit code 2.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Exit code of a refused command line: a bad argument, or a value that names nothing the tool can use.
inline constexpr int kRefused = 2;

class ToolArgs {
 public:
  // `usage` is the whole help text, from its "usage: " line to its last newline.
  ToolArgs(std::string tool, std::string usage);

  // "--name": a switch, set when given.
  void Switch(std::string name, bool* on);
  // "--name VALUE": a non-empty text; `what` says what it is for messages ("a folder").
  void Text(std::string name, std::string what, std::string* value, bool required = false);
  // "--name N": a whole number from `lo` to `hi` (LLONG_MAX for no upper bound).
  void Number(std::string name, long long lo, long long hi, std::optional<long long>* value, bool required = false);
  // The plain arguments, each required, in the order declared; `name` is the one the usage gives ("FILE").
  void PlainText(std::string name, std::string what, std::string* value);
  void PlainNumber(std::string name, long long lo, long long hi, std::optional<long long>* value);

  // Reads the arguments after the program's name. Nothing when the tool is to run with the values set;
  // otherwise the exit code: 0 after the usage was asked for (printed on `out`), kRefused after a bad
  // argument (its line and the usage on `err`).
  std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;
  // The same over main's arguments, with standard output and standard error.
  std::optional<int> Parse(int argc, char** argv) const;

  // A refusal by a check of the tool's own after parsing: the line and the usage on `err`; returns kRefused.
  int Refuse(std::string_view argument, std::string_view why, std::ostream& err) const;
  int Refuse(std::string_view argument, std::string_view why) const;
  // For a well-formed value that names nothing there (a missing folder or file, a scenario the data set does
  // not have): the one line without the usage, which would not help; returns kRefused.
  int NotFound(std::string_view argument, std::string_view why, std::ostream& err) const;
  int NotFound(std::string_view argument, std::string_view why) const;

  const std::string& Tool() const { return tool_; }
  const std::string& Usage() const { return usage_; }

 private:
  enum class Kind { Switch, Text, Number };
  struct Option {
    std::string name;
    Kind kind = Kind::Switch;
    std::string what;  // texts only
    long long lo = 0, hi = 0;
    bool required = false;
    bool* on = nullptr;
    std::string* text = nullptr;
    std::optional<long long>* number = nullptr;

    std::string Describe() const;
  };

  // Stores `value` into `option`; the reason it was refused otherwise.
  static std::optional<std::string> Store(const Option& option, const std::string& value);
  const Option* Find(std::string_view name) const;

  std::string tool_;
  std::string usage_;
  std::vector<Option> options_;
  std::vector<Option> plain_;
};

// "a whole number from 1 to 20", or "a whole number from 0 up" without an upper bound.
std::string WholeNumberText(long long lo, long long hi);

// Numbers in words, runs joined: "1 to 5", "0 and 9", "1, 3 and 5 to 7"; "none" for no number.
std::string NumberList(std::vector<long long> numbers);

}  // namespace tools
