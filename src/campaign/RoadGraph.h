// The road graph of the strategy map: city positions, every road in both directions, the neighbours of each
// city and the shortest routes between all cities, with the route planning of a marching army.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"
#include "engine/Vec.h"

namespace campaign {

// One road walked in one direction.
struct PathCity {
  int PathId = 0;  // index of the road in the scenario's road table
  int Start = 0;   // city indexes of its two ends
  int End = 0;
  int Length = 0;
  std::vector<engine::Vec2> Points;  // map coordinates, from Start to End
};

// The graph of the map last opened. It outlives the map scene, so that the rules can plan retreats and place
// bands while other scenes run; the map (or the headless campaign) rebuilds it at every opening.
//
// Map coordinates have their origin at the centre of the map picture, x to the right and y up; a data-file
// point (px, py) of a map of size (W, H) becomes (px - W / 2, H / 2 - py).
class RoadGraph {
 public:
  // The process-wide graph, empty until the first Build.
  static RoadGraph& Current();

  // Builds the graph of the scenario in the database from its cities and roads, for a map of that size. A
  // road naming a city the scenario does not have is a broken data file and throws data::DataError. A road
  // of fewer than two points is logged and walked as the straight line between its two cities.
  void Build(data::Info& info, engine::Vec2 mapSize);
  void Clear();

  int CityCount() const { return static_cast<int>(cityPos.size()); }
  bool HasCity(int city) const { return city >= 0 && city < CityCount(); }

  // Map position of each city, by city index.
  std::vector<engine::Vec2> cityPos;
  // Road i as written is entry 2i, the same road reversed entry 2i + 1.
  std::vector<PathCity> pathInfos;
  // For each city index, the cities one road away, each once, in order of first appearance among the roads.
  std::vector<std::vector<int>> nearCity;

  // The neighbours of a city; an empty list for an index the graph does not know.
  const std::vector<int>& Near(int city) const;

  // ---- Shortest routes (Floyd-Warshall with a next-hop table) ----

  static constexpr int kNoRoad = 100000;  // marks two cities that no road joins
  // Shortest distance, and the next city on the chosen shortest route.
  int Distance(int start, int end) const;
  int NextHop(int start, int end) const;
  // The cities of the chosen route, both ends included; [start] when start = end, [start, end] when no route
  // joins them.
  std::vector<int> GetPathCity(int start, int end) const;
  // The route weight used to compare two cities: the distances to end summed over every city of the route
  // except end itself.
  int GetPathLength(int start, int end) const;

  // ---- Route planning of an army (the road list in army.Paths indexes pathInfos) ----

  // The directed roads of the route from city start to city end; empty for start = end or no route.
  std::vector<int> RouteRoads(int start, int end) const;
  // A new march from the city named Start to the one named End: the army stands on the first point of the
  // first road, heading for the second. Unknown names or no road between them leave it without a route.
  void InitPath(data::InfoBean::Army& army) const;
  // Re-plans Start to End and keeps the army where it stands, heading for the point of the new first road
  // that it passed last (the first point when that point is not on the new road).
  void EscapePath(data::InfoBean::Army& army) const;
  // A new destination, city index cityId, for an army on a road of its route: it turns back when the road's
  // start city is nearer to the destination by route weight, else it carries on; the road it walks heads the
  // new route and it keeps walking from where it stands. False, and the army unchanged, when it stands on
  // no road or no road reaches the destination.
  bool ChangePath(int cityId, data::InfoBean::Army& army) const;

 private:
  void Floyd(const std::vector<int>& roadEnds);
  size_t Cell(int i, int j) const { return static_cast<size_t>(i) * cityPos.size() + static_cast<size_t>(j); }

  std::vector<int> distance_;  // Fmatrix
  std::vector<int> next_;      // Fpath
};

}  // namespace campaign
