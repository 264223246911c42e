// The balance chart: a standalone SVG, drawn by hand, so a designer sees at a glance which level
// is too hard (low pass and mission bars), too long (tall time bars, or near its time limit), or
// costs the player most (the kind's own figures: damage and shots per kill, or coins picked and
// obstacles touched).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "app/balance_command.h"
#include "app/svg_text.h"

namespace sk {

namespace {

// All in SVG units. A group holds four rate bars at a pitch of kBar + 1, so 10 + 4 * 19 = 86 of
// its 120 units are used and the rest separates the levels. kTop leaves room for the title, the
// subtitle, and the first panel's heading and legend; kGap does the same for the later panels.
constexpr double kLeft = 90, kGroup = 120, kBar = 18, kTop = 124, kRatesHeight = 200, kGap = 110, kTimesHeight = 160,
                 kOwnHeight = 130, kMinWidth = 860;
constexpr const char* kPassColour = "#2e7d32";
// Indexed by mission, 0 to 2; the bars, the legend and the stars beside the mission names share
// it, so a colour means the same mission everywhere.
constexpr const char* kStarColours[3] = {"#f9a825", "#ef8f00", "#d84315"};
constexpr const char* kMedianColour = "#1565c0";
constexpr const char* kP90Colour = "#90caf9";
constexpr const char* kLimitColour = "#c62828";
constexpr const char* kOwnColours[2] = {"#6a1b9a", "#ba68c8"};

// Fixed notation keeps large or tiny values out of exponent form and gives coordinates a steady
// number of decimals; 0 digits prints a rounded whole number.
std::string Fixed(double v, int digits = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

using svg::Escape;

// A step for the time axis that gives four to eight lines.
double NiceStep(double max) {
    // The steps must stay in ascending order, since the first one that needs at most eight
    // intervals wins. For 130 seconds, 15 gives 8.7 and is passed over, while 20 gives 6.5 and is
    // taken.
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 120.0, 300.0, 600.0})
        if (max / step <= 8) return step;
    // Reached only above 4800 seconds, where even 600 needs more than eight intervals; 5000 gives
    // a step of 625.
    return std::ceil(max / 8);
}

// The time limit a level's mission sets ("finish in 2 min"), in seconds; 0 when none does.
double TimeLimit(const BalanceLevel& l) {
    // The first mission text with a positive number of minutes decides, so "finish in 2 min"
    // returns 120; a zero or negative number is passed over and the search goes on.
    for (const std::string& m : l.missions) {
        int minutes = 0;
        if (std::sscanf(m.c_str(), "finish in %d min", &minutes) == 1 && minutes > 0) return minutes * 60.0;
    }
    // Zero works as "no limit" for both callers: it never raises the axis maximum, and the drawing
    // loop skips the dashed line for it.
    return 0;
}

// The index counts from 0 but the fallback name counts from 1, so a missing or empty second
// mission reads "mission 2". Callers can thus ask for three missions whatever the length of the
// list.
std::string Mission(const BalanceLevel& l, int i) {
    return i < static_cast<int>(l.missions.size()) && !l.missions[i].empty() ? l.missions[i]
                                                                             : "mission " + std::to_string(i + 1);
}

// A swatch and its text, for a legend row.
void Swatch(std::ostringstream& s, double x, double y, const char* colour, const std::string& text) {
    // y is the baseline of the text; the square starts 10 above it and ends 2 below, which lines
    // it up with the letters.
    s << "<rect x=\"" << Fixed(x) << "\" y=\"" << Fixed(y - 10) << "\" width=\"12\" height=\"12\" fill=\"" << colour
      << "\"/><text x=\"" << Fixed(x + 17) << "\" y=\"" << Fixed(y) << "\">" << Escape(text) << "</text>\n";
}

// An axis title turned to run up the left side of a panel.
void AxisTitle(std::ostringstream& s, double top, double bottom, const std::string& text) {
    // The order matters: the origin first moves to the middle of the panel's height, then the turn
    // happens around that point, so the text stays centred on the panel.
    s << "<text transform=\"translate(" << Fixed(kLeft - 52) << " " << Fixed((top + bottom) / 2)
      << ") rotate(-90)\" text-anchor=\"middle\">" << Escape(text) << "</text>\n";
}

}  // namespace

// The layout is worked out first because the opening tag needs the final height; the panels are
// then written top to bottom into one string. Later elements paint over earlier ones, so the order
// of writing is also the stacking order.
std::string BalanceChart(const std::vector<BalanceLevel>& levels, int mode, bool driving,
                         const BalanceChartInfo& info) {
    // An empty list still gets the width of one group, so the grid lines keep a length.
    const double groups = kGroup * static_cast<double>(std::max<size_t>(levels.size(), 1));
    // Six levels need 90 + 720 + 30 = 840 and are widened to 860; seven need 960 and set the width
    // themselves.
    const double width = std::max(kMinWidth, kLeft + groups + 30);
    const double right = kLeft + groups;
    // The missions differ from level to level: each group names its own under its bars.
    bool sameMissions = true;
    // front() is reached only inside the loop, so an empty list leaves the flag true; later uses
    // of front() need their own check.
    for (const auto& l : levels) sameMissions = sameMissions && l.missions == levels.front().missions;
    // The taller strip has to hold the level's label and three mission lines, the last with its
    // baseline 58 below the bars.
    const double rateLabels = sameMissions ? 24 : 70;
    const double ratesBottom = kTop + kRatesHeight;
    // Each panel hangs from the one above, so a change in height moves everything below it. With
    // shared missions the time panel runs from 458 to 618 and the last one from 728 to 858.
    const double timesTop = ratesBottom + rateLabels + kGap, timesBottom = timesTop + kTimesHeight;
    const double ownTop = timesBottom + kGap, ownBottom = ownTop + kOwnHeight;
    const double height = ownBottom + 60;
    // Starting from 1 keeps the axis top above zero, which the later divisions by it rely on. Time
    // limits count too, so a limit far above the measured times still falls inside the panel.
    double maxTime = 1;
    for (const auto& l : levels) maxTime = std::max({maxTime, l.p90Seconds, TimeLimit(l)});
    const double step = NiceStep(maxTime);
    // Rounded up to a whole step so that the highest grid line is the panel's upper edge: 130 with
    // a step of 20 gives 140.
    const double top = std::ceil(maxTime / step) * step;

    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Fixed(width, 0) << "\" height=\"" << Fixed(height, 0)
      << "\" viewBox=\"0 0 " << Fixed(width, 0) << " " << Fixed(height, 0)
      << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // The range is taken from the first and last entries alone, so it reads properly only when the
    // levels come in order; a single level prints just its number.
    s << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"20\" font-weight=\"bold\">Balance of mode " << mode
      << (driving ? " (driving)" : " (shooting)") << ", levels "
      << (levels.empty() ? std::string("none")
                         : std::to_string(levels.front().level) +
                               (levels.size() > 1 ? "\u2013" + std::to_string(levels.back().level) : ""))
      << "</text>\n";
    // The last seed is included in the range: 20 runs from seed 5 end at 24. Counting at least one
    // run keeps the end from dropping below the start.
    s << "<text class=\"subtitle\" x=\"" << kLeft << "\" y=\"50\" fill=\"#555\">" << info.runs
      << " runs per level by the bot, seeds " << info.seed << " to " << info.seed + std::max(info.runs, 1) - 1
      << ", content " << Escape(info.content.empty() ? std::string("the game's own") : info.content) << "</text>\n";

    // Rates: pass and each mission's star, grid every 25 %.
    s << "<text x=\"" << kLeft << "\" y=\"" << Fixed(kTop - 40)
      << "\" font-size=\"16\" font-weight=\"bold\">Share of runs that passed and met each mission</text>\n";
    // Pass first, then the three stars: the names, rates and class names below use the same order
    // and must change with it.
    const char* colours[4] = {kPassColour, kStarColours[0], kStarColours[1], kStarColours[2]};
    std::string names[4] = {"passed", "star: mission 1", "star: mission 2", "star: mission 3 (named under each level)"};
    if (sameMissions && !levels.empty())
        for (int i = 0; i < 3; ++i) names[i + 1] = "star: " + Mission(levels.front(), i);
    double lx = kLeft;
    // Text is not measured here, so each entry's width is estimated at 7.2 units a character plus
    // 30 for swatch and spacing; "passed" moves the next entry 73.2 to the right.
    for (int i = 0; i < 4; ++i) {
        Swatch(s, lx, kTop - 16, colours[i], names[i]);
        lx += 30 + 7.2 * names[i].size();
    }
    for (int p = 0; p <= 100; p += 25) {
        // SVG's y grows downwards, so heights are subtracted from the panel's bottom; 25 % lies 50
        // units above it. The other panels work the same way.
        const double y = ratesBottom - kRatesHeight * p / 100.0;
        s << "<line x1=\"" << kLeft << "\" x2=\"" << Fixed(right, 0) << "\" y1=\"" << Fixed(y) << "\" y2=\"" << Fixed(y)
          << "\" stroke=\"#dddddd\"/><text x=\"" << kLeft - 8 << "\" y=\"" << Fixed(y + 4) << "\" text-anchor=\"end\">"
          << p << "%</text>\n";
    }
    AxisTitle(s, kTop, ratesBottom, "runs (%)");

    // Times: median inside the 90th percentile, the level's time limit across its group.
    s << "<text x=\"" << kLeft << "\" y=\"" << Fixed(timesTop - 34)
      << "\" font-size=\"16\" font-weight=\"bold\">Game seconds to the level's end</text>\n";
    Swatch(s, kLeft, timesTop - 12, kMedianColour, "median");
    Swatch(s, kLeft + 90, timesTop - 12, kP90Colour, "90th percentile (9 runs in 10 end sooner)");
    s << "<line x1=\"" << kLeft + 420 << "\" x2=\"" << kLeft + 446 << "\" y1=\"" << Fixed(timesTop - 16) << "\" y2=\""
      << Fixed(timesTop - 16) << "\" stroke=\"" << kLimitColour
      << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/><text x=\"" << kLeft + 452 << "\" y=\""
      << Fixed(timesTop - 12) << "\">the level's time limit</text>\n";
    // Both 0 and the top get a line; the small tolerance keeps the last one should the sum land a
    // hair above the top.
    for (double t = 0; t <= top + 1e-9; t += step) {
        const double y = timesBottom - kTimesHeight * t / top;
        s << "<line x1=\"" << kLeft << "\" x2=\"" << Fixed(right, 0) << "\" y1=\"" << Fixed(y) << "\" y2=\"" << Fixed(y)
          << "\" stroke=\"#dddddd\"/><text x=\"" << kLeft - 8 << "\" y=\"" << Fixed(y + 4) << "\" text-anchor=\"end\">"
          << Fixed(t, 0) << "</text>\n";
    }
    AxisTitle(s, timesTop, timesBottom, "game seconds (s)");
    // One pass fills both the rates and the times panel, since the two share each level's
    // horizontal position.
    for (size_t i = 0; i < levels.size(); ++i) {
        const BalanceLevel& l = levels[i];
        const double x0 = kLeft + kGroup * static_cast<double>(i) + 10;
        const double rates[4] = {l.passRate, l.starRate[0], l.starRate[1], l.starRate[2]};
        const char* kinds[4] = {"pass", "star1", "star2", "star3"};
        for (int b = 0; b < 4; ++b) {
            // Only the drawn height is clamped; the data-value and the tooltip keep the rate as it
            // was given.
            const double h = kRatesHeight * std::clamp(rates[b], 0.0, 1.0);
            const std::string what = b == 0 ? std::string("passed") : "star for \u201c" + Mission(l, b - 1) + "\u201d";
            s << "<rect class=\"bar " << kinds[b] << "\" data-level=\"" << l.level << "\" data-value=\""
              << Fixed(rates[b], 3) << "\" x=\"" << Fixed(x0 + b * (kBar + 1)) << "\" y=\"" << Fixed(ratesBottom - h)
              << "\" width=\"" << kBar << "\" height=\"" << Fixed(h) << "\" fill=\"" << colours[b] << "\"><title>level "
              << l.level << " " << Escape(what) << ": " << Fixed(rates[b] * 100, 0) << "%</title></rect>\n";
        }
        // The middle of the four bars, 38 to the right of the first one's left edge; labels, time
        // bars and the limit line are centred on it.
        const double cx = x0 + 2 * (kBar + 1);
        s << "<text x=\"" << Fixed(cx) << "\" y=\"" << Fixed(ratesBottom + 16) << "\" text-anchor=\"middle\">level "
          << l.level << "</text>\n";
        if (!sameMissions)
            for (int m = 0; m < 3; ++m)
                s << "<text class=\"mission\" x=\"" << Fixed(cx) << "\" y=\"" << Fixed(ratesBottom + 32 + 13 * m)
                  << "\" text-anchor=\"middle\" font-size=\"11\" fill=\"#333\"><tspan fill=\"" << kStarColours[m]
                  << "\">\u2605</tspan> " << Escape(Mission(l, m)) << "</text>\n";
        // Both bars use the axis scale. The median took no part in finding the maximum, so its bar
        // stays within the panel as long as it does not exceed the 90th percentile.
        const double hp = kTimesHeight * l.p90Seconds / top, hm = kTimesHeight * l.medianSeconds / top;
        // Written before the median so that the narrower median bar, 22 wide against 36, is
        // painted in front and both stay visible.
        s << "<rect class=\"bar p90\" data-level=\"" << l.level << "\" data-value=\"" << Fixed(l.p90Seconds, 2)
          << "\" x=\"" << Fixed(cx - 18) << "\" y=\"" << Fixed(timesBottom - hp) << "\" width=\"36\" height=\""
          << Fixed(hp) << "\" fill=\"" << kP90Colour << "\"><title>level " << l.level
          << " 90th percentile: " << Fixed(l.p90Seconds) << " s</title></rect>\n";
        s << "<rect class=\"bar median\" data-level=\"" << l.level << "\" data-value=\"" << Fixed(l.medianSeconds, 2)
          << "\" x=\"" << Fixed(cx - 11) << "\" y=\"" << Fixed(timesBottom - hm) << "\" width=\"22\" height=\""
          << Fixed(hm) << "\" fill=\"" << kMedianColour << "\"><title>level " << l.level
          << " median: " << Fixed(l.medianSeconds) << " s</title></rect>\n";
        // Drawn after the bars and wider than them, 60 units, so the line shows even where a bar
        // rises past the limit.
        if (const double limit = TimeLimit(l); limit > 0) {
            const double y = timesBottom - kTimesHeight * limit / top;
            s << "<line class=\"limit\" data-level=\"" << l.level << "\" data-value=\"" << Fixed(limit, 0) << "\" x1=\""
              << Fixed(cx - 30) << "\" x2=\"" << Fixed(cx + 30) << "\" y1=\"" << Fixed(y) << "\" y2=\"" << Fixed(y)
              << "\" stroke=\"" << kLimitColour << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"><title>level "
              << l.level << " time limit: " << Fixed(limit, 0) << " s</title></line>\n";
        }
        s << "<text x=\"" << Fixed(cx) << "\" y=\"" << Fixed(timesBottom + 16) << "\" text-anchor=\"middle\">level "
          << l.level << "</text>\n";
        if (l.broken)
            s << "<text class=\"broken\" x=\"" << Fixed(cx) << "\" y=\"" << Fixed(timesBottom + 32)
              << "\" text-anchor=\"middle\" fill=\"#c62828\">" << l.broken << " broken</text>\n";
    }
    // The kind's own figures: what the road asks of a driver, or what the arena costs a shooter.
    // Each of the two has its own scale, its value written above its bar.
    const char* ownNames[2] = {driving ? "mean coins picked (coins)" : "mean damage taken (hit points)",
                               driving ? "mean obstacles touched" : "shots per kill (shots)"};
    const char* ownKinds[2] = {driving ? "coins" : "damage", driving ? "touches" : "shotsperkill"};
    // The one place that maps index 0 or 1 to a figure; the names and class names above follow the
    // same order.
    auto own = [&](const BalanceLevel& l, int i) {
        return driving ? (i == 0 ? l.meanPicked : l.meanTouches) : (i == 0 ? l.meanDamage : l.shotsPerKill);
    };
    // The two figures have different units, so each gets its own maximum and their bar heights
    // cannot be compared with each other.
    double ownMax[2] = {0, 0};
    for (const auto& l : levels)
        for (int i = 0; i < 2; ++i) ownMax[i] = std::max(ownMax[i], own(l, i));
    s << "<text x=\"" << kLeft << "\" y=\"" << Fixed(ownTop - 34) << "\" font-size=\"16\" font-weight=\"bold\">"
      << (driving ? "What the road asks: coins picked and obstacles touched per run"
                  : "What the arena costs: damage taken per run and shots per kill")
      << "</text>\n";
    for (int i = 0; i < 2; ++i) Swatch(s, kLeft + i * 280, ownTop - 12, kOwnColours[i], ownNames[i]);
    s << "<line x1=\"" << kLeft << "\" x2=\"" << Fixed(right, 0) << "\" y1=\"" << Fixed(ownBottom) << "\" y2=\""
      << Fixed(ownBottom) << "\" stroke=\"#bdbdbd\"/>\n";
    AxisTitle(s, ownTop, ownBottom, "each on its own scale");
    for (size_t li = 0; li < levels.size(); ++li) {
        const BalanceLevel& l = levels[li];
        // Repeats the centre used in the upper panels, so a change to the group layout there has
        // to be made here as well.
        const double cx = kLeft + kGroup * static_cast<double>(li) + 10 + 2 * (kBar + 1);
        for (int i = 0; i < 2; ++i) {
            // 18 units are held back for the number above the tallest bar, which is thus 112 high;
            // half the maximum gives 56. When every level has 0, the check avoids dividing by zero
            // and the bars are flat.
            const double v = own(l, i), h = ownMax[i] > 0 ? (kOwnHeight - 18) * v / ownMax[i] : 0;
            const double x = cx - 24 + i * 25;
            s << "<rect class=\"bar " << ownKinds[i] << "\" data-level=\"" << l.level << "\" data-value=\""
              << Fixed(v, 2) << "\" x=\"" << Fixed(x) << "\" y=\"" << Fixed(ownBottom - h)
              << "\" width=\"23\" height=\"" << Fixed(h) << "\" fill=\"" << kOwnColours[i] << "\"><title>level "
              << l.level << " " << ownNames[i] << ": " << Fixed(v, 2) << "</title></rect><text x=\"" << Fixed(x + 11.5)
              << "\" y=\"" << Fixed(ownBottom - h - 3) << "\" text-anchor=\"middle\" font-size=\"11\">" << Fixed(v, 1)
              << "</text>\n";
        }
        s << "<text x=\"" << Fixed(cx) << "\" y=\"" << Fixed(ownBottom + 16) << "\" text-anchor=\"middle\">level "
          << l.level << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace sk
