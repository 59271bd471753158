/*
 * Checks the clusterer on points of a line, where distances and means can be worked out by hand,
 * and then the weighted votes and the weighted median. PointClusterer adds its points while it is
 * constructed; Groups then runs the merging and copies out the members of each cluster. TraceLines
 * collects trace text for as long as it lives, so a test creates it before the work whose lines it
 * reads.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

#include "DFormat/cluster/Clusterer.h"
#include "DFormat/cluster/DFStyleFinderParFormat2.h"
#include "DFormat/cluster/DFStyleParams.h"
#include "DFormat/cluster/ValueHistogram.h"
#include "DFormat/cluster/WeightedVote.h"
#include "Util/TraceLog.h"
#include "dibrel/Log.h"
#include "support/LogCapture.h"
#include "support/ScopedSetting.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A point on a line; a cluster stands at the mean of its members.
struct Point : CClusterElement {
  float GetDiff(const Point& other) const { return std::abs(x - other.x); }
  // The sum is built up in `mean` itself, hence the zero at the start. The cluster must have a
  // member, or the division gives NaN.
  static void MakeRepresentative(const CCluster<Point>& cluster, Point& mean) {
    mean.x = 0;
    for (const Point* member : cluster) mean.x += member->x;
    mean.x /= static_cast<float>(cluster.size());
  }

  float x = 0;
};

class PointClusterer : public CClusterer<Point> {
 public:
  // The points are added in the body, when m_maxdist is set and CalcMaxDist already resolves to
  // the override below.
  PointClusterer(const std::vector<float>& points, float maxdist) : m_maxdist(maxdist) {
    for (const float x : points) AddElements({.x = x});
  }

  // Returns copies of the values, so the result may outlive a temporary clusterer.
  std::vector<std::vector<float>> Groups() {
    Compute();
    std::vector<std::vector<float>> groups;
    for (const CCluster<Point>& cluster : m_clusters) {
      groups.emplace_back();
      for (const Point* member : cluster) groups.back().push_back(member->x);
    }
    return groups;
  }

 private:
  // The threshold stays the same however far the merging has come; the argument is ignored.
  double CalcMaxDist(std::optional<float>) const override { return m_maxdist; }

  float m_maxdist;
};

class TraceLines {
 public:
  TraceLines() {
    // The sink holds `this`, so the object must stay where it is until the destructor has replaced
    // the sink.
    SetTraceSink([this](const TraceLine& line) { lines.emplace_back(line.text); });
    DibrelCreateModule(static_cast<int>(TraceModule::DocFormatter));
    SetLogModuleLevels();
  }
  ~TraceLines() { SetTraceSink({}); }

  std::vector<std::string> lines;
};

TEST(Clusterer, MergesTheClosestRepresentativesWhileBelowTheThreshold) {
  EXPECT_THAT(PointClusterer({}, 2).Groups(), IsEmpty());
  // A distance equal to the threshold does not merge: 2 is not below 2.
  EXPECT_THAT(PointClusterer({0, 2}, 2).Groups(), ElementsAre(ElementsAre(0), ElementsAre(2)));
  // The earlier of two equal pairs merges, and its mean is then too far from the third point.
  EXPECT_THAT(PointClusterer({0, 1, 2}, 1.25).Groups(), ElementsAre(ElementsAre(0, 1), ElementsAre(2)));
  // Comparisons with NaN are false, so that point stays alone. It is matched by size because NaN
  // does not equal itself either.
  EXPECT_THAT(PointClusterer({0, std::nanf(""), 1}, 2).Groups(), ElementsAre(ElementsAre(0, 1), testing::SizeIs(1)));

  PointClusterer clusterer({0, 1, 0, 10, 1}, 2);
  // Equal points share a cluster as soon as they are added: five points make the clusters 0, 1 and
  // 10 before Compute.
  EXPECT_EQ(clusterer.m_clusters.size(), 3U);
  EXPECT_THAT(clusterer.Groups(), ElementsAre(ElementsAre(0, 1, 0, 1), ElementsAre(10)));
  // The cluster of 10 was third and is now second, but keeps its index 2.
  EXPECT_EQ(clusterer.m_clusters.back().m_index, 2);
}

TEST(Clusterer, AHugeClusterKeepsItsRepresentative) {
  // With 250 zeros the joining 1 moves the mean to 1/251; with 251 zeros the representative stays
  // at 0, although the point still joins.
  for (const auto& [members, moves] : {std::pair{250, true}, std::pair{251, false}}) {
    std::vector<float> points(members, 0);
    points.push_back(1);
    PointClusterer clusterer(points, 2);
    ASSERT_EQ(clusterer.Groups().size(), 1U);
    EXPECT_EQ(clusterer.m_clusters.front().m_repr.x > 0, moves) << members;
  }
}

TEST(Clusterer, WarnsOfManyClustersInIncrementalMode) {
  std::vector<float> points(252);
  std::iota(points.begin(), points.end(), 0.0F);
  const ScopedSetting incremental("Formatter.df.nonincrementalMode", false);
  LogCapture log;
  // The values 0 to 251 are all different and no distance is below 0, so each point keeps its own
  // cluster. Compute is not called: the errors come from adding.
  const PointClusterer clusterer(points, 0);
  EXPECT_EQ(clusterer.m_clusters.size(), 252U);
  EXPECT_THAT(log.errors, Contains(testing::AllOf(HasSubstr("8004da23"), HasSubstr("Too Much Element !"))).Times(2));
}

TEST(Clusterer, TracesItsMatrixBeforeAndAfter) {
  TraceLines trace;
  PointClusterer({0, 0.55F, 27.5F, 100}, 1).Groups();
  // The backslash marks the diagonal. To its right, 0.55 shows as 5, 26.95 as A, 27.5 as B, and
  // 99.45 and 100 as #. Once the first two points merge at 0.275, the third is 27.225 away and
  // shows as A.
  EXPECT_THAT(trace.lines, testing::IsSupersetOf({"--------- Before compute (-1, -1)", "0\\5B#", "1.\\A#",
                                                  "--------- After compute (0, 1)", "0\\ A#", "E.\\  ",
                                                  "--------- Compute result: 3 clusters (was: 4)"}));
}

TEST(Clusterer, TracesEachDistanceAttributeByAttribute) {
  TraceLines trace;
  DFStyleParams::Load();
  DFStyleFinderCharFormat2 run;
  run.set = L_CF_ALL;
  run.fontSize = 1000;
  run.paraId = {1, 2, 3};
  run.runLength = 20;
  DFStyleFinderParFormat2 para;
  para.set = L_PF_ALIGNMENT;
  para.alignment = L_ALIGN_LEFT;
  para.weight = 20;
  // The paragraphs set no paraId of their own; the one in their trace line comes from this run.
  para.charFormat = &run;
  DFStyleFinderParFormat2 other = para;
  other.alignment = L_ALIGN_JUSTIFIED;

  // The paragraph's nine attributes, then the twelve of its characters.
  EXPECT_NEAR(para.GetDiff(other), 0.5, 0.001);
  EXPECT_NEAR(run.GetDiff(run), 0, 0.001);
  EXPECT_THAT(trace.lines,
              testing::IsSupersetOf({"PS[(1,2,3)/20 (1,2,3)/20]:  .5 0 0 0 0 0 0 0 0 R0.50) 0 0 0 0 0 0 0 0 0 0 0 0 ",
                                     "CS[(1,2,3)/20 (1,2,3)/20]:  0 0 0 0 0 0 0 0 0 0 0 0 R0.00)"}));
}

TEST(WeightedVote, TiesGoToTheSmallestValueOrTheFirstLinkAndToNoValueBeforeEither) {
  WeightedVote<int> vote;
  vote.Add(2, 3);
  vote.Add(1, 3);
  // No value has weight 2 here, less than the 3 of either number; the next call brings it to 3,
  // and it wins the tie.
  vote.AddIf(false, 0, 2);
  EXPECT_EQ(vote.Winner(), 1);
  vote.AddIf(false, 0, 1);
  EXPECT_EQ(vote.Winner(), std::nullopt);

  int targets[2] = {};
  LinkVote<int> links;
  links.Add(&targets[1], 2);
  links.Add(&targets[0], 2);
  // Both links weigh 2; the one added first wins, though its address is the higher.
  EXPECT_EQ(links.Winner(), &targets[1]);
  links.Add(nullptr, 2);
  EXPECT_EQ(links.Winner(), nullptr);
}

TEST(ValueHistogram, TheSelfTestFindsEveryExpectedMedian) {
  TraceLines trace;
  WeightedMedianSelfTest();
  ASSERT_EQ(trace.lines.size(), 15U);
  // The first line is no result and is skipped, which leaves fourteen medians.
  for (const std::string& line : std::span(trace.lines).subspan(1)) {
    // The start values differ, so a line from which neither number can be read fails the
    // comparison.
    int median = 0;
    int expected = 1;
    std::sscanf(line.c_str() + line.find(':'), ": %d (expected: %d", &median, &expected);
    EXPECT_EQ(median, expected) << line;
  }
}

}  // namespace
