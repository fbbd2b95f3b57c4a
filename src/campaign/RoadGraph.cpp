/*
 * Turns the scenario's cities and roads into a graph for marching armies and plans their routes on
 * it. Build fills the tables and ends with Floyd, which works out distances and first hops between
 * all pairs of cities; the queries and route planners need that done first. A route goes from
 * NextHop through GetPathCity to RouteRoads, which yields indexes into pathInfos. InitPath,
 * EscapePath and ChangePath store such a route in the army's record together with the points of
 * its first road and the point to walk to.
 */
#include "campaign/RoadGraph.h"

#include <algorithm>

#include "data/DataError.h"
#include "engine/Log.h"

namespace campaign {
namespace {

// Moves the origin from the map's corner to its centre and flips the y axis: on a 1000 by 800 map,
// (0, 0) becomes (-500, 400) and (500, 400) becomes (0, 0).
engine::Vec2 ToMap(engine::Vec2 point, engine::Vec2 mapSize) {
  return {point.x - mapSize.x / 2, mapSize.y / 2 - point.y};
}

// Brings an index into a list of that size: with 5 entries, -1 gives 0 and 7 gives 4. An empty
// list also gives 0, so callers must check for emptiness before they read an entry.
int Limit(int index, size_t count) {
  if (count == 0) return 0;
  return std::clamp(index, 0, static_cast<int>(count) - 1);
}

int CityIndex(const data::Info& info, const std::string& name) {
  const int* index = info.cityIdx.Find(name);
  return index ? *index : -1;
}

}  // namespace

RoadGraph& RoadGraph::Current() {
  static RoadGraph graph;
  return graph;
}

void RoadGraph::Clear() {
  cityPos.clear();
  pathInfos.clear();
  nearCity.clear();
  distance_.clear();
  next_.clear();
}

void RoadGraph::Build(data::Info& info, engine::Vec2 mapSize) {
  Clear();
  for (const data::InfoBean::City& city : info.Cities()) {
    // Cities are added in table order, so a city's table index is also its index in cityPos,
    // nearCity and the distance tables.
    cityPos.push_back(ToMap(city.Pos, mapSize));
    nearCity.emplace_back();
  }
  std::vector<int> roadEnds;  // start, end and length of each road, in table order
  int roadIndex = 0;
  for (const data::InfoBean::Path& road : info.Paths()) {
    int s = CityIndex(info, road.Start);
    int e = CityIndex(info, road.End);
    if (s < 0 || e < 0)
      throw data::DataError("INI/TIMES", "PATH" + std::to_string(roadIndex + 1), s < 0 ? "Start" : "End",
                            "names a city the scenario does not have: " + (s < 0 ? road.Start : road.End));
    auto link = [this](int from, int to) {
      std::vector<int>& near = nearCity[static_cast<size_t>(from)];
      // Two roads may join the same cities, so a neighbour is entered only once.
      if (std::find(near.begin(), near.end(), to) == near.end()) near.push_back(to);
    };
    link(s, e);
    link(e, s);
    std::vector<engine::Vec2> points;
    points.reserve(road.Point.size());
    for (engine::Vec2 p : road.Point) points.push_back(ToMap(p, mapSize));
    if (points.size() < 2) {
      // Nothing to walk on: the straight line between the two cities stands in for it.
      engine::Log::Warning(road.Start + "->" + road.End + "的points有问题");
      points = {cityPos[static_cast<size_t>(s)], cityPos[static_cast<size_t>(e)]};
    }
    // The reversed copy must be made before the points are moved into the first entry. Each road
    // is stored once per direction, so road 0 fills entries 0 and 1 of pathInfos.
    std::vector<engine::Vec2> reversed(points.rbegin(), points.rend());
    pathInfos.push_back({roadIndex, s, e, road.Length, std::move(points)});
    pathInfos.push_back({roadIndex, e, s, road.Length, std::move(reversed)});
    roadEnds.insert(roadEnds.end(), {s, e, road.Length});
    ++roadIndex;
  }
  Floyd(roadEnds);
}

void RoadGraph::Floyd(const std::vector<int>& roadEnds) {
  const int n = CityCount();
  distance_.assign(static_cast<size_t>(n) * static_cast<size_t>(n), kNoRoad);
  next_.assign(distance_.size(), 0);
  for (int i = 0; i < n; ++i) distance_[Cell(i, i)] = 0;
  // A later road between the same two cities replaces the earlier one, even when it is longer.
  for (size_t r = 0; r + 2 < roadEnds.size(); r += 3) {
    distance_[Cell(roadEnds[r], roadEnds[r + 1])] = roadEnds[r + 2];
    distance_[Cell(roadEnds[r + 1], roadEnds[r])] = roadEnds[r + 2];
  }
  // Each first hop starts as the destination itself. That also remains for pairs without a route,
  // so only the distance tells whether a city can be reached.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) next_[Cell(i, j)] = j;
  // An equal sum never replaces the route found first.
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        int via = distance_[Cell(i, k)] + distance_[Cell(k, j)];
        // With roads A-B of 10, B-C of 5 and A-C of 20, the way through B costs 15 and replaces
        // the 20.
        if (via < distance_[Cell(i, j)]) {
          distance_[Cell(i, j)] = via;
          // Only the first step is kept, so the hop towards k is copied; the rest of the route
          // follows by asking again from each next city.
          next_[Cell(i, j)] = next_[Cell(i, k)];
        }
      }
}

const std::vector<int>& RoadGraph::Near(int city) const {
  // The result is a reference, so an unknown city needs an empty list that outlives the call.
  static const std::vector<int> none;
  return HasCity(city) ? nearCity[static_cast<size_t>(city)] : none;
}

int RoadGraph::Distance(int start, int end) const {
  if (!HasCity(start) || !HasCity(end)) return kNoRoad;
  return distance_[Cell(start, end)];
}

int RoadGraph::NextHop(int start, int end) const {
  // Answering with the destination lets GetPathCity finish after one step for a city outside the
  // tables.
  if (!HasCity(start) || !HasCity(end)) return end;
  return next_[Cell(start, end)];
}

std::vector<int> RoadGraph::GetPathCity(int start, int end) const {
  std::vector<int> cities{start};
  int current = start;
  // A route never holds more cities than the map; the bound only guards a table that is not a route table.
  for (int step = 0; current != end && step <= CityCount(); ++step) {
    int next = NextHop(current, end);
    if (std::find(cities.begin(), cities.end(), next) == cities.end()) cities.push_back(next);
    current = next;
  }
  return cities;
}

int RoadGraph::GetPathLength(int start, int end) const {
  if (start == end) return 0;
  std::vector<int> cities = GetPathCity(start, end);
  int sum = 0;
  for (int city : cities)
    if (city != end) sum += Distance(city, end);
  return sum;
}

std::vector<int> RoadGraph::RouteRoads(int start, int end) const {
  std::vector<int> roads;
  if (start == end || !HasCity(start) || !HasCity(end)) return roads;
  std::vector<int> cities = GetPathCity(start, end);
  for (size_t i = 0; i + 1 < cities.size(); ++i) {
    for (size_t p = 0; p < pathInfos.size(); ++p) {
      // A pair of cities without a road between them adds nothing, so an unreachable destination
      // gives an empty list.
      if (pathInfos[p].Start == cities[i] && pathInfos[p].End == cities[i + 1]) {
        roads.push_back(static_cast<int>(p));
        break;
      }
    }
  }
  return roads;
}

void RoadGraph::InitPath(data::InfoBean::Army& army) const {
  const data::Info& info = data::Info::Instance();
  army.Paths = RouteRoads(CityIndex(info, army.Start), CityIndex(info, army.End));
  army.CurrentPath = 0;
  army.CurrentPoint.clear();
  if (!army.Paths.empty()) army.CurrentPoint = pathInfos[static_cast<size_t>(army.Paths[0])].Points;
  // The army stands on point 0 and walks to point 1. Without a road the point list is empty and
  // the index is 0.
  army.NextPointId = Limit(1, army.CurrentPoint.size());
}

// Plans the route from the record's Start and End, which the caller must have set for the retreat,
// and keeps the army near where it stands instead of at the road's beginning.
void RoadGraph::EscapePath(data::InfoBean::Army& army) const {
  const data::Info& info = data::Info::Instance();
  bool hasLast = !army.CurrentPoint.empty();
  engine::Vec2 last;
  // The point last passed has to be saved before CurrentPoint is replaced.
  if (hasLast) last = army.CurrentPoint[static_cast<size_t>(Limit(army.NextPointId - 1, army.CurrentPoint.size()))];
  army.Paths = RouteRoads(CityIndex(info, army.Start), CityIndex(info, army.End));
  army.CurrentPath = 0;
  army.CurrentPoint.clear();
  if (!army.Paths.empty()) army.CurrentPoint = pathInfos[static_cast<size_t>(army.Paths[0])].Points;
  int at = 0;
  if (hasLast) {
    // Both directions of a road hold the same coordinates, so an exact comparison finds the point.
    // An army between P1 and P2 of P0 to P3 finds P1 at index 2 of the reversed road. If the new
    // road lacks the point, the army heads for its first one.
    auto found = std::find(army.CurrentPoint.begin(), army.CurrentPoint.end(), last);
    if (found != army.CurrentPoint.end()) at = static_cast<int>(found - army.CurrentPoint.begin());
  }
  army.NextPointId = Limit(at, army.CurrentPoint.size());
}

bool RoadGraph::ChangePath(int cityId, data::InfoBean::Army& army) const {
  const data::Info& info = data::Info::Instance();
  if (!HasCity(cityId) || army.CurrentPoint.empty() || army.CurrentPath < 0 ||
      army.CurrentPath >= static_cast<int>(army.Paths.size()))
    return false;
  const int road = army.Paths[static_cast<size_t>(army.CurrentPath)];
  if (road < 0 || static_cast<size_t>(road) >= pathInfos.size()) return false;
  const PathCity& current = pathInfos[static_cast<size_t>(road)];
  // The army turns around only when the city behind it is strictly nearer; on a tie it goes on
  // ahead.
  const bool turnBack = GetPathLength(current.Start, cityId) < GetPathLength(current.End, cityId);
  const int back = turnBack ? current.End : current.Start;
  const int front = turnBack ? current.Start : current.End;
  // Every refusal comes before the first write to the army, so a false result leaves its route
  // intact.
  if (front != cityId && Distance(front, cityId) >= kNoRoad) return false;  // the destination is out of reach
  int first = -1;
  for (size_t p = 0; p < pathInfos.size(); ++p) {
    if (pathInfos[p].Start == back && pathInfos[p].End == front) {
      first = static_cast<int>(p);
      break;
    }
  }
  if (first < 0) return false;
  const bool fromStart = CityIndex(info, army.Start) == back;
  const engine::Vec2 from = army.CurrentPoint[static_cast<size_t>(
      Limit(fromStart ? army.NextPointId : army.NextPointId - 1, army.CurrentPoint.size()))];
  // The route is planned from the city ahead, because the army must first finish the road it is
  // on. That road goes in front unless the route already contains it; when the city ahead is the
  // destination, it is the whole route.
  std::vector<int> roads = RouteRoads(front, cityId);
  if (std::find(roads.begin(), roads.end(), first) == roads.end()) roads.insert(roads.begin(), first);
  army.Paths = std::move(roads);
  army.CurrentPoint = pathInfos[static_cast<size_t>(first)].Points;
  // Start becomes the city behind the army, so the record again names the city where its first
  // road begins.
  army.Start = info.Cities().At(back).Name;
  army.End = info.Cities().At(cityId).Name;
  army.CurrentPath = 0;
  auto found = std::find(army.CurrentPoint.begin(), army.CurrentPoint.end(), from);
  army.NextPointId = Limit(found == army.CurrentPoint.end() ? 0 : static_cast<int>(found - army.CurrentPoint.begin()),
                           army.CurrentPoint.size());
  return true;
}

}  // namespace campaign
