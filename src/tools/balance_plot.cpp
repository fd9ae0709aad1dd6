/*
 * Draws the balance run as one picture in memory: a level panel above a logarithmic income panel,
 * both over the same span of days. Each panel holds its pixel area and value range, and its At
 * turns a day and a raw value into a pixel, so axes and curves cannot drift apart. DrawBalancePlot
 * fixes the ranges first, then paints in layers: paper, frames with grid and labels, curves,
 * legend. Later fills cover earlier ones, so that order matters. WriteBalancePlot hands the
 * finished pixels to the PNG writer.
 */
#include "tools/balance_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/vec2.hpp>

#include "content/art/raster_canvas.h"
#include "content/art/paint.h"
#include "content/encoders/png_file.h"
#include "content/art/shape.h"
#include "content/art/stroke_text.h"

namespace Game::Model {
namespace {

using Content::RasterCanvas;
using Content::Rgb;
using Content::Shape;
using Content::StrokeText;
using Content::TextAlign;

// Indexed modulo eight by both the curves and the legend. Eight entries match kMaxCadences; a
// ninth series would take the first colour again.
constexpr std::array<uint32_t, 8> kLineColours{0x2f6fb0, 0xd9822b, 0x3a9a5b, 0xb23a48,
                                               0x7a5195, 0x1b998b, 0xc9a227, 0x6b6b6b};
constexpr uint32_t kPaper = 0xfbf8f1;
constexpr uint32_t kInk = 0x2b2b33;
constexpr uint32_t kGrid = 0xdedad0;
constexpr float kLabelHeight = 13.0f;
constexpr float kLineWidth = 3.0f;

// A panel's plotting area in pixels and the value ranges it shows.
struct Panel {
    glm::vec2 Min;  // top-left
    glm::vec2 Max;  // bottom-right
    double Days = 1.0;
    double Low = 0.0;  // value at the bottom edge (log10 of it on a log panel)
    double High = 1.0;
    bool Log = false;

    // Takes the raw value even on a log panel and does the logarithm itself. Days must be above
    // zero and High above Low, as both spans are divisors. Anything outside the ranges is pinned
    // to the nearest edge. With x from 90 to 1160 and 120 days, day 60 gives tx 0.5 and x 625. The
    // y share is subtracted from Max.y because pixel rows count downwards.
    glm::vec2 At(double day, double value) const {
        // The floor keeps log10 away from zero and negative values, for which it has no finite
        // result.
        const double v = Log ? std::log10(std::max(value, 1e-9)) : value;
        const double tx = std::clamp(day / Days, 0.0, 1.0);
        const double ty = std::clamp((v - Low) / (High - Low), 0.0, 1.0);
        return {Min.x + static_cast<float>(tx) * (Max.x - Min.x), Max.y - static_cast<float>(ty) * (Max.y - Min.y)};
    }
};

// A step that gives about six to ten ticks over `span`: 1, 2 or 5 times a power of ten.
double NiceStep(double span, double ticks) {
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached only if rounding in log10 or pow leaves even ten times the power just under the raw
    // step.
    return 10.0 * power;
}

// Scales to a thousand, million or milliard suffix and lets the g format drop trailing zeros: 2500
// becomes 2.5k, 10000 becomes 10k, and 0.1 stays as it is.
std::string AmountText(double value) {
    if (value >= 1e9) {
        return fmt::format("{:g}g", value / 1e9);
    }
    if (value >= 1e6) {
        return fmt::format("{:g}m", value / 1e6);
    }
    if (value >= 1e3) {
        return fmt::format("{:g}k", value / 1e3);
    }
    return fmt::format("{:g}", value);
}

// Fewer than two points draw nothing, so a series that reached no level leaves no mark.
void Line(RasterCanvas& canvas, std::vector<glm::vec2> points, float width, uint32_t colour) {
    if (points.size() >= 2) {
        canvas.Fill(Shape::Stroke(std::move(points), width), Rgb(colour));
    }
}

void Frame(RasterCanvas& canvas, const Panel& panel) {
    canvas.Fill(Shape::Rect(panel.Min, panel.Max), Rgb(0xffffff));
    // One bent stroke from top-left down to bottom-left and on to bottom-right: only the left and
    // bottom edges get an axis.
    Line(canvas, {panel.Min, {panel.Min.x, panel.Max.y}, panel.Max}, 1.5f, kInk);
}

void DayAxis(RasterCanvas& canvas, const Panel& panel, bool labelled) {
    const double step = NiceStep(panel.Days, 8.0);
    // Repeated adding of a fractional step can overshoot by a rounding error; the small slack
    // keeps the tick at the right edge.
    for (double day = 0.0; day <= panel.Days + 1e-9; day += step) {
        // At takes the logarithm again, so a log panel needs the power of ten here: Low 2 is
        // passed as 100 and comes back as 2, the bottom edge.
        const glm::vec2 bottom = panel.At(day, panel.Log ? std::pow(10.0, panel.Low) : panel.Low);
        // A grid line at day 0 would paint over the left axis.
        if (day > 0.0) {
            Line(canvas, {{bottom.x, panel.Min.y}, {bottom.x, panel.Max.y}}, 1.0f, kGrid);
        }
        Line(canvas, {bottom, bottom + glm::vec2(0.0f, 5.0f)}, 1.5f, kInk);
        if (labelled) {
            StrokeText::Draw(canvas, fmt::format("{:g}", day), bottom + glm::vec2(0.0f, 8.0f + kLabelHeight),
                             kLabelHeight, Rgb(kInk), TextAlign::Centre);
        }
    }
}

// The ticks are raw values, not logarithms, on either kind of panel.
void ValueAxis(RasterCanvas& canvas, const Panel& panel, const std::vector<double>& ticks) {
    for (double value : ticks) {
        const glm::vec2 left = panel.At(0.0, value);
        Line(canvas, {left, {panel.Max.x, left.y}}, 1.0f, kGrid);
        Line(canvas, {left - glm::vec2(5.0f, 0.0f), left}, 1.5f, kInk);
        const std::string text = panel.Log ? AmountText(value) : fmt::format("{:g}", value);
        StrokeText::Draw(canvas, text, left + glm::vec2(-10.0f, 0.5f * kLabelHeight), kLabelHeight, Rgb(kInk),
                         TextAlign::Right);
    }
}

// The level against days: a point where each level was reached, then level until the run ended.
std::vector<glm::vec2> LevelLine(const Panel& panel, const BalancePlotSeries& series) {
    std::vector<glm::vec2> points;
    for (std::size_t i = 0; i < series.ReachedDays.size(); ++i) {
        const double level = static_cast<double>(i + 1);
        if (i > 0) {
            // A second point at the old level on the same day makes the riser vertical. Days 0,
            // 0.5 and 2 give (0, 1), (0.5, 1), (0.5, 2), (2, 2), (2, 3).
            points.push_back(panel.At(series.ReachedDays[i], level - 1.0));
        }
        points.push_back(panel.At(series.ReachedDays[i], level));
    }
    // The flat tail goes to the panel's right edge, even for a run that stopped earlier.
    if (!series.ReachedDays.empty()) {
        points.push_back(panel.At(panel.Days, static_cast<double>(series.ReachedDays.size())));
    }
    return points;
}

// The income per minute, held from one power-up to the next.
std::vector<glm::vec2> IncomeLine(const Panel& panel, const BalancePlotSeries& series) {
    std::vector<glm::vec2> points;
    // The shorter list decides, so a level lacking either its day or its income is left out.
    const std::size_t levels = std::min(series.ReachedDays.size(), series.IncomePerMinute.size());
    for (std::size_t i = 0; i < levels; ++i) {
        // Days 0 and 1 with incomes 5 and 20 hold 5 from day 0 to 1, then 20 to the right edge.
        const double until = i + 1 < levels ? series.ReachedDays[i + 1] : panel.Days;
        points.push_back(panel.At(series.ReachedDays[i], series.IncomePerMinute[i]));
        points.push_back(panel.At(until, series.IncomePerMinute[i]));
    }
    return points;
}

void Legend(RasterCanvas& canvas, const Panel& panel, const std::vector<BalancePlotSeries>& series) {
    const float rowHeight = 24.0f;
    const float width = 215.0f;
    const glm::vec2 max = panel.Max - glm::vec2(16.0f, 16.0f);
    // Anchored at the lower right and growing upwards by 24 pixels a row: three series make a box
    // 88 pixels high.
    const glm::vec2 min = max - glm::vec2(width, rowHeight * static_cast<float>(series.size()) + 16.0f);
    canvas.Fill(Shape::RoundedRect(min, max, 6.0f), Rgb(kPaper, 0.95f));
    canvas.Fill(Shape::Stroke({min, {max.x, min.y}, max, {min.x, max.y}}, 1.0f, true), Rgb(kGrid));
    for (std::size_t i = 0; i < series.size(); ++i) {
        const float y = min.y + 8.0f + rowHeight * (static_cast<float>(i) + 0.5f);
        Line(canvas, {{min.x + 12.0f, y}, {min.x + 52.0f, y}}, kLineWidth + 1.0f,
             kLineColours[i % kLineColours.size()]);
        StrokeText::Draw(canvas, series[i].Label, {min.x + 64.0f, y + 0.5f * kLabelHeight}, kLabelHeight,
                         Rgb(kInk));
    }
}

}  // namespace

std::vector<uint8_t> DrawBalancePlot(const std::vector<BalancePlotSeries>& series, int maxLevel, double days) {
    RasterCanvas canvas(kBalancePlotWidth, kBalancePlotHeight);
    canvas.Fill(Shape::Rect({0.0f, 0.0f}, {kBalancePlotWidth, kBalancePlotHeight}), Rgb(kPaper));
    StrokeText::Draw(canvas, "dozeline balance: the model player by visit cadence", {90.0f, 40.0f}, 20.0f,
                     Rgb(kInk));

    // At least 2 at the top keeps the span at 1 or more, so neither At nor NiceStep gets a zero
    // span when maxLevel is 1.
    Panel levels{{90.0f, 90.0f}, {kBalancePlotWidth - 40.0f, 500.0f}, days, 1.0, std::max(2.0, double(maxLevel))};
    Frame(canvas, levels);
    DayAxis(canvas, levels, true);
    // The axis starts at 1 but the steps fall on multiples, so level 1 is put in by hand: maxLevel
    // 30 gives a step of 5 and ticks 1, 5, 10 up to 30.
    std::vector<double> levelTicks{1.0};
    const double levelStep = NiceStep(levels.High - 1.0, 6.0);
    for (double level = levelStep; level <= levels.High + 1e-9; level += levelStep) {
        levelTicks.push_back(level);
    }
    ValueAxis(canvas, levels, levelTicks);
    StrokeText::Draw(canvas, "level reached", {90.0f, 78.0f}, kLabelHeight, Rgb(kInk));

    double lowest = 1e300;
    double highest = 0.0;
    for (const BalancePlotSeries& line : series) {
        for (double income : line.IncomePerMinute) {
            // Zero incomes have no place on a log scale and must not stretch its range.
            if (income > 0.0) {
                lowest = std::min(lowest, income);
                highest = std::max(highest, income);
            }
        }
    }
    // Without a positive income the range becomes 1 to 10, so the panel can still be drawn.
    if (!(highest > 0.0)) {
        lowest = 1.0;
        highest = 10.0;
    }
    const double lowDecade = std::floor(std::log10(lowest));
    // Widens to whole decades: incomes from 35 to 4200 show 10 to 10000. If all are exactly 100,
    // floor and ceil both give 2, and the added decade keeps the span above zero.
    const double highDecade = std::max(lowDecade + 1.0, std::ceil(std::log10(highest)));
    Panel income{{90.0f, 590.0f}, {kBalancePlotWidth - 40.0f, 840.0f}, days, lowDecade, highDecade, true};
    Frame(canvas, income);
    DayAxis(canvas, income, true);
    std::vector<double> incomeTicks;
    for (double decade = lowDecade; decade <= highDecade + 1e-9; decade += 1.0) {
        incomeTicks.push_back(std::pow(10.0, decade));
    }
    ValueAxis(canvas, income, incomeTicks);
    StrokeText::Draw(canvas, "income per minute, all five materials (log scale)", {90.0f, 578.0f},
                     kLabelHeight, Rgb(kInk));
    StrokeText::Draw(canvas, "days", {0.5f * (income.Min.x + income.Max.x), 888.0f}, kLabelHeight, Rgb(kInk),
                     TextAlign::Centre);
    StrokeText::Draw(canvas, "days", {0.5f * (levels.Min.x + levels.Max.x), 548.0f}, kLabelHeight, Rgb(kInk),
                     TextAlign::Centre);

    // The same index colours a series in both panels and in the legend, which is how they are
    // matched.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const uint32_t colour = kLineColours[i % kLineColours.size()];
        Line(canvas, LevelLine(levels, series[i]), kLineWidth, colour);
        Line(canvas, IncomeLine(income, series[i]), kLineWidth, colour);
    }
    Legend(canvas, levels, series);
    return canvas.ToRgba8();
}

bool WriteBalancePlot(const std::string& path, const std::vector<BalancePlotSeries>& series, int maxLevel,
                      double days) {
    const std::vector<uint8_t> pixels = DrawBalancePlot(series, maxLevel, days);
    return Content::PngFile::Write(path, kBalancePlotWidth, kBalancePlotHeight, pixels);
}

}  // namespace Game::Model
