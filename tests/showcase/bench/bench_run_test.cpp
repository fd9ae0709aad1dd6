// The benchmark run: its frame statistics, its options, the process start time read from /proc, the
// JSON line, and one short offscreen run whose line has every figure.
#include "showcase/bench/bench_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "showcase/bench/bench_figures.h"
#include "showcase/bench/bench_process_clock.h"
#include "showcase/bench/bench_statistics.h"
#include "engine/render/render_settings.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/runtime.h"

namespace {

using nlohmann::json;

// Checks the benchmark from its smallest pieces up to a whole run. Literal tables pin the median,
// the percentile, the frame summary and the parser of the process start time, and a hand-filled
// set of figures goes through the JSON writer and back through a parser. The last two tests drive
// the real loop with string streams for output and errors, first with a start-up phase made from
// lambdas, then with the benchmark scene. Both of these skip when there is no OpenGL context, and
// reset the render settings before they judge the result.
std::vector<double> OneTo(int n) {
    std::vector<double> values;
    for (int i = n; i >= 1; --i) {
        values.push_back(i);
    }
    return values;
}

TEST(BenchStatistics, MedianAndNearestRankPercentile) {
    struct Case {
        std::vector<double> values;
        double median;
        double p95;
    };
    // Expected percentiles follow the nearest rank: 95 % of 20 values is rank 19, so OneTo(20)
    // gives 19, and 95 % of 101 is 95.95, rounded up to rank 96. The result is always one of the
    // samples, unlike the median, which averages the middle two of an even count. Several rows,
    // and the descending OneTo, are unsorted, so the functions must not rely on sorted input.
    const Case cases[] = {
        {{}, 0.0, 0.0},
        {{7.0}, 7.0, 7.0},
        {{2.0, 1.0}, 1.5, 2.0},
        {{3.0, 1.0, 2.0}, 2.0, 3.0},
        {{4.0, 1.0, 3.0, 2.0}, 2.5, 4.0},
        // One slow frame among many: the median does not see it, the 95th does not either until
        // more than 5 % are slow.
        {{5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0,
          5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 50.0},
         5.0,
         5.0},
        {{5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0,  5.0,
          5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 5.0, 40.0, 50.0},
         5.0,
         40.0},
        {OneTo(20), 10.5, 19.0},
        {OneTo(100), 50.5, 95.0},
        {OneTo(101), 51.0, 96.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Engine::Median(c.values), c.median) << c.values.size() << " values";
        EXPECT_DOUBLE_EQ(Engine::Percentile(c.values, 95.0), c.p95) << c.values.size() << " values";
    }
    // Rank 2 of 4 is the value 2, where Median would give 2.5; the two must not be swapped for
    // each other.
    EXPECT_DOUBLE_EQ(Engine::Percentile(OneTo(4), 50.0), 2.0);
    EXPECT_DOUBLE_EQ(Engine::Percentile(OneTo(4), 100.0), 4.0);
}

TEST(BenchStatistics, SummaryOfTheFrames) {
    const std::vector<double> frames = {10.0, 40.0, 10.0, 20.0};
    // Sorted, the frames are 10, 10, 20, 40: the median is (10 + 20) / 2 = 15, the average 80 / 4
    // = 20, and 95 % of 4 rounds up to rank 4, which is 40. The rate comes from the average, 1000
    // / 20 = 50, not from the median.
    const Engine::FrameStatistics stats = Engine::SummarizeFrames(frames);
    EXPECT_DOUBLE_EQ(stats.medianMs, 15.0);
    EXPECT_DOUBLE_EQ(stats.averageMs, 20.0);
    EXPECT_DOUBLE_EQ(stats.p95Ms, 40.0);
    EXPECT_DOUBLE_EQ(stats.fps, 50.0);

    // With no frames there is no average to divide by, so the rate has to be a plain 0 and not
    // infinity.
    const Engine::FrameStatistics none = Engine::SummarizeFrames({});
    EXPECT_EQ(none.fps, 0.0);
    EXPECT_EQ(none.averageMs, 0.0);
}

TEST(BenchProcessClock, ReadsTheStartTimeAfterTheCommandName) {
    struct Case {
        std::string line;
        std::optional<uint64_t> ticks;
    };
    // Fields 3 to 21, then starttime, then the rest of a real line.
    const std::string middle = "S 1 2 3 0 -1 4194560 100 0 0 0 5 6 0 0 20 0 1 0 ";
    // The command name ends at the last ')' of the line, so counting starts from there. A line
    // that stops before the start time, has no number in its place or lacks the parentheses gives
    // no value, while a start time that ends the line still counts.
    const Case cases[] = {
        {"4242 (dozeline) " + middle + "987654 12345 678\n", 987654u},
        // A command name with spaces and a ')' of its own does not shift the fields.
        {"4242 (my (odd) prog) " + middle + "31337 12345 678", 31337u},
        {"4242 (dozeline) " + middle + "55", 55u},
        {"4242 (dozeline) S 1 2 3", std::nullopt},
        {"4242 (dozeline) " + middle + "soon 12345", std::nullopt},
        {"4242 dozeline " + middle + "987654", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::BenchProcessClock::ParseStartTicks(c.line), c.ticks) << c.line;
    }
}

TEST(BenchProcessClock, ThisProcessStartedInThePast) {
    const std::optional<double> since = Engine::BenchProcessClock::MillisecondsSinceStart();
    ASSERT_TRUE(since);
    // The start is recorded in whole clock ticks, so it may read a tick late.
    EXPECT_GT(*since, -20.0);
    // A day is far more than a test run takes, so a wrong unit or a wrong reference time shows up
    // here.
    EXPECT_LT(*since, 24.0 * 3600.0 * 1000.0);
    EXPECT_GT(Engine::BenchProcessClock::PeakResidentKb(), 0);
}

TEST(BenchFigures, JsonLineHasEveryMemberAndSurvivesOddRendererNames) {
    Engine::BenchFigures figures;
    figures.startupFirstFrameMs = 123.4567;
    // In order: median, average, 95th percentile and rate, as the checks below read them back;
    // 1000 / 6.25 gives the 160.
    figures.frames = {5.5, 6.25, 9.0, 160.0};
    figures.processCpuMsPerFrame = 20.125;
    figures.mainThreadCpuMsPerFrame = 2.5;
    figures.peakRssKb = 98765;
    figures.drawCalls = 140;
    figures.triangles = 1800;
    figures.renderer = "Mesa \"llvmpipe\" \\ 3.2\n\x01";
    const std::string line = Engine::BenchFiguresJson(figures);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const json parsed = json::parse(line);
    // Times are written with three decimals, so 123.4567 comes back as 123.457.
    EXPECT_DOUBLE_EQ(parsed.at("startup_first_frame_ms").get<double>(), 123.457);
    EXPECT_DOUBLE_EQ(parsed.at("frame_ms_median").get<double>(), 5.5);
    EXPECT_DOUBLE_EQ(parsed.at("frame_ms_avg").get<double>(), 6.25);
    EXPECT_DOUBLE_EQ(parsed.at("frame_ms_p95").get<double>(), 9.0);
    EXPECT_DOUBLE_EQ(parsed.at("fps").get<double>(), 160.0);
    EXPECT_DOUBLE_EQ(parsed.at("process_cpu_ms_per_frame").get<double>(), 20.125);
    EXPECT_DOUBLE_EQ(parsed.at("main_thread_cpu_ms_per_frame").get<double>(), 2.5);
    EXPECT_EQ(parsed.at("peak_rss_kb").get<long>(), 98765);
    EXPECT_EQ(parsed.at("draw_calls").get<int>(), 140);
    EXPECT_EQ(parsed.at("triangles").get<int>(), 1800);
    EXPECT_EQ(parsed.at("renderer").get<std::string>(), figures.renderer);
    // The exact count makes a member added to the line fail here until this test knows about it.
    EXPECT_EQ(parsed.size(), 11u);

    // JSON has no infinity, so a figure that is missing or not finite is written as null. The
    // member itself stays, which keeps the count at 11 for a reader of the line.
    figures.startupFirstFrameMs.reset();
    figures.frames.fps = std::numeric_limits<double>::infinity();
    const json unknown = json::parse(Engine::BenchFiguresJson(figures));
    EXPECT_TRUE(unknown.at("startup_first_frame_ms").is_null());
    EXPECT_TRUE(unknown.at("fps").is_null());
    EXPECT_FALSE(unknown.contains("startup_frames"));

    // A run with a start-up says how many frames it took, after the members every run has.
    figures.startupFrames = 17;
    const json withStartup = json::parse(Engine::BenchFiguresJson(figures));
    EXPECT_EQ(withStartup.at("startup_frames").get<int>(), 17);
    EXPECT_EQ(withStartup.size(), 12u);
}

// A loop with a start-up: the frames before it is ready are neither warm-up nor measured, and a loop
// that never gets ready gives up with a reason instead of measuring the wrong thing.
TEST(BenchRun, TheStartUpFramesComeBeforeTheMeasuredOnesAndAreLimited) {
    struct Case {
        const char* name;
        int readyAfter;  // frames; -1: never
        int limit;
        int code;
        int framesRun;
    };
    // The frame sums are start-up plus 2 warm-up plus 3 measured. A loop that is ready from the
    // beginning still spends one start-up frame, hence 1 + 2 + 3 for the second row.
    const Case cases[] = {
        {"ready after four frames", 4, 100, 0, 4 + 2 + 3},
        {"ready after the first frame", 0, 100, 0, 1 + 2 + 3},
        {"never ready", -1, 6, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::BenchOptions options;
        options.warmup = 2;
        options.frames = 3;
        options.width = 32;
        options.height = 18;
        std::unique_ptr<Engine::Runtime> runtime;
        std::unique_ptr<Engine::FrameDriver> driver;
        int framesRun = 0;
        bool stopped = false;
        Engine::BenchLoop loop;
        // The runtime and driver are made only when the loop asks for them, and stay owned by this
        // test; the loop gets a bare pointer that is good until stop runs.
        loop.start = [&] {
            runtime = std::make_unique<Engine::Runtime>();
            driver = std::make_unique<Engine::FrameDriver>(*runtime);
            return driver.get();
        };
        loop.frame = [&] {
            driver->RunFrame(1.0 / 60.0);
            ++framesRun;
        };
        loop.ready = [&] { return c.readyAfter >= 0 && framesRun >= c.readyAfter; };
        loop.startupFrameLimit = c.limit;
        loop.stop = [&] {
            stopped = true;
            // The driver was built on the runtime, so it goes first.
            driver.reset();
            runtime.reset();
        };
        std::ostringstream out, err;
        const int code = Engine::RunBenchLoop(options, "test", loop, out, err);
        Engine::RenderSettings::Reset();
        // The row that never gets ready also returns a non-zero code, so only the message tells a
        // machine without OpenGL from a real failure. The skip returns from the whole test, not
        // just from this row.
        if (code != 0 && err.str().find("No OpenGL") != std::string::npos) {
            GTEST_SKIP() << "No GL ES 3 context here: " << err.str();
        }
        EXPECT_EQ(code, c.code) << err.str();
        EXPECT_EQ(framesRun, c.framesRun);
        EXPECT_TRUE(stopped);
        if (c.code == 0) {
            const json figures = json::parse(out.str());
            EXPECT_EQ(figures.at("startup_frames").get<int>(), std::max(c.readyAfter, 1));
            EXPECT_TRUE(figures.at("startup_first_frame_ms").is_number());
        } else {
            // A run that gave up must leave the output empty, so that nobody takes a partial line
            // for a result.
            EXPECT_TRUE(out.str().empty());
            EXPECT_NE(err.str().find("after 6 frames of start-up"), std::string::npos) << err.str();
        }
    }
}

TEST(BenchRun, AShortOffscreenRunPrintsOneLineOfSaneFigures) {
    Engine::BenchOptions options;
    options.warmup = 2;
    options.frames = 5;
    options.width = 160;
    options.height = 90;
    std::ostringstream out, err;
    const int code = Engine::RunBenchScene(options, out, err);
    Engine::RenderSettings::Reset();
    if (code != 0 && err.str().find("No OpenGL") != std::string::npos) {
        GTEST_SKIP() << "No GL ES 3 context here: " << err.str();
    }
    ASSERT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The first newline is also the last character, so nothing can follow the JSON line.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line only";
    const json figures = json::parse(text);
    for (const char* member : {"startup_first_frame_ms", "frame_ms_median", "frame_ms_avg", "frame_ms_p95",
                               "fps", "process_cpu_ms_per_frame", "main_thread_cpu_ms_per_frame"}) {
        // This must be fatal, because reading a missing member would throw before the name is
        // reported.
        ASSERT_TRUE(figures.contains(member)) << member;
        EXPECT_TRUE(figures.at(member).is_number()) << member;
        EXPECT_GT(figures.at(member).get<double>(), 0.0) << member;
    }
    EXPECT_LE(figures.at("frame_ms_median").get<double>(), figures.at("frame_ms_p95").get<double>());
    EXPECT_GT(figures.at("peak_rss_kb").get<long>(), 0);
    // The sky, the ground, the boxes in view and the smoke.
    EXPECT_GT(figures.at("draw_calls").get<int>(), 2);
    EXPECT_GT(figures.at("triangles").get<int>(), 0);
    EXPECT_FALSE(figures.at("renderer").get<std::string>().empty());
    EXPECT_NE(figures.at("renderer").get<std::string>(), "null");
}

}  // namespace
