// The balance chart: a standalone SVG, drawn by hand, so a designer sees at a glance which level
// is too hard (low pass and star bars), too long (tall time bars), or costs the player most (the
// kind's own figures: damage and shots per kill, or coins picked and obstacles touched).
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "app/balance_command.h"

namespace sk {

namespace {

constexpr double kLeft = 70, kGroup = 76, kBar = 14, kTop = 60, kRatesHeight = 200, kGap = 80, kTimesHeight = 150,
                 kOwnHeight = 120;
constexpr const char* kPassColour = "#2e7d32";
constexpr const char* kStarColours[3] = {"#f9a825", "#ef8f00", "#d84315"};
constexpr const char* kMedianColour = "#1565c0";
constexpr const char* kP90Colour = "#90caf9";
constexpr const char* kOwnColours[2] = {"#6a1b9a", "#ba68c8"};

std::string Fixed(double v, int digits = 1) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

// A step for the time axis that gives four to eight lines.
double NiceStep(double max) {
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0, 20.0, 30.0, 60.0, 120.0, 300.0, 600.0})
        if (max / step <= 8) return step;
    return std::ceil(max / 8);
}

}  // namespace

std::string BalanceChart(const std::vector<BalanceLevel>& levels, int mode, bool driving) {
    const double width = kLeft + kGroup * static_cast<double>(std::max<size_t>(levels.size(), 1)) + 30;
    const double ratesBottom = kTop + kRatesHeight;
    const double timesTop = ratesBottom + kGap, timesBottom = timesTop + kTimesHeight;
    const double ownTop = timesBottom + kGap, ownBottom = ownTop + kOwnHeight;
    const double height = ownBottom + 50;
    double maxTime = 1;
    for (const auto& l : levels) maxTime = std::max(maxTime, l.p90Seconds);
    const double step = NiceStep(maxTime);
    const double top = std::ceil(maxTime / step) * step;

    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Fixed(width, 0) << "\" height=\"" << Fixed(height, 0)
      << "\" viewBox=\"0 0 " << Fixed(width, 0) << " " << Fixed(height, 0)
      << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    s << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">Mode " << mode
      << (driving ? " (driving)" : " (shooting)") << ": pass and star rates per level</text>\n";
    // Legend.
    const char* names[4] = {"passed", "star 1", "star 2", "star 3"};
    const char* colours[4] = {kPassColour, kStarColours[0], kStarColours[1], kStarColours[2]};
    for (int i = 0; i < 4; ++i) {
        const double x = kLeft + i * 80;
        s << "<rect x=\"" << x << "\" y=\"34\" width=\"12\" height=\"12\" fill=\"" << colours[i] << "\"/>"
          << "<text x=\"" << x + 16 << "\" y=\"45\">" << names[i] << "</text>\n";
    }
    // Rates: grid every 25 %.
    for (int p = 0; p <= 100; p += 25) {
        const double y = ratesBottom - kRatesHeight * p / 100.0;
        s << "<line x1=\"" << kLeft << "\" x2=\"" << Fixed(width - 20, 0) << "\" y1=\"" << Fixed(y) << "\" y2=\""
          << Fixed(y) << "\" stroke=\"#dddddd\"/><text x=\"" << kLeft - 8 << "\" y=\"" << Fixed(y + 4)
          << "\" text-anchor=\"end\">" << p << "%</text>\n";
    }
    // Times: grid every step.
    s << "<text x=\"" << kLeft << "\" y=\"" << Fixed(timesTop - 14)
      << "\" font-size=\"16\" font-weight=\"bold\">Game seconds per level: median and 90th percentile</text>\n";
    for (double t = 0; t <= top + 1e-9; t += step) {
        const double y = timesBottom - kTimesHeight * t / top;
        s << "<line x1=\"" << kLeft << "\" x2=\"" << Fixed(width - 20, 0) << "\" y1=\"" << Fixed(y) << "\" y2=\""
          << Fixed(y) << "\" stroke=\"#dddddd\"/><text x=\"" << kLeft - 8 << "\" y=\"" << Fixed(y + 4)
          << "\" text-anchor=\"end\">" << Fixed(t, 0) << "</text>\n";
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const BalanceLevel& l = levels[i];
        const double x0 = kLeft + kGroup * static_cast<double>(i) + 8;
        const double rates[4] = {l.passRate, l.starRate[0], l.starRate[1], l.starRate[2]};
        const char* kinds[4] = {"pass", "star1", "star2", "star3"};
        for (int b = 0; b < 4; ++b) {
            const double h = kRatesHeight * std::clamp(rates[b], 0.0, 1.0);
            s << "<rect class=\"bar " << kinds[b] << "\" data-level=\"" << l.level << "\" data-value=\""
              << Fixed(rates[b], 3) << "\" x=\"" << Fixed(x0 + b * (kBar + 1)) << "\" y=\"" << Fixed(ratesBottom - h)
              << "\" width=\"" << kBar << "\" height=\"" << Fixed(h) << "\" fill=\"" << colours[b] << "\"><title>level "
              << l.level << " " << names[b] << ": " << Fixed(rates[b] * 100, 0) << "%</title></rect>\n";
        }
        const double cx = x0 + 2 * (kBar + 1);
        s << "<text x=\"" << Fixed(cx) << "\" y=\"" << Fixed(ratesBottom + 16) << "\" text-anchor=\"middle\">level "
          << l.level << "</text>\n";
        const double hp = kTimesHeight * l.p90Seconds / top, hm = kTimesHeight * l.medianSeconds / top;
        s << "<rect class=\"bar p90\" data-level=\"" << l.level << "\" data-value=\"" << Fixed(l.p90Seconds, 2)
          << "\" x=\"" << Fixed(cx - 16) << "\" y=\"" << Fixed(timesBottom - hp) << "\" width=\"32\" height=\""
          << Fixed(hp) << "\" fill=\"" << kP90Colour << "\"><title>level " << l.level
          << " 90th percentile: " << Fixed(l.p90Seconds) << " s</title></rect>\n";
        s << "<rect class=\"bar median\" data-level=\"" << l.level << "\" data-value=\"" << Fixed(l.medianSeconds, 2)
          << "\" x=\"" << Fixed(cx - 10) << "\" y=\"" << Fixed(timesBottom - hm) << "\" width=\"20\" height=\""
          << Fixed(hm) << "\" fill=\"" << kMedianColour << "\"><title>level " << l.level
          << " median: " << Fixed(l.medianSeconds) << " s</title></rect>\n";
        s << "<text x=\"" << Fixed(cx) << "\" y=\"" << Fixed(timesBottom + 16) << "\" text-anchor=\"middle\">level "
          << l.level << "</text>\n";
        if (l.broken)
            s << "<text class=\"broken\" x=\"" << Fixed(cx) << "\" y=\"" << Fixed(timesBottom + 32)
              << "\" text-anchor=\"middle\" fill=\"#c62828\">" << l.broken << " broken</text>\n";
    }
    // The kind's own figures: what the road asks of a driver, or what the arena costs a shooter.
    // Each of the two has its own scale, its value written above its bar.
    const char* ownNames[2] = {driving ? "coins picked" : "damage taken", driving ? "touches" : "shots per kill"};
    const char* ownKinds[2] = {driving ? "coins" : "damage", driving ? "touches" : "shotsperkill"};
    auto own = [&](const BalanceLevel& l, int i) {
        return driving ? (i == 0 ? l.meanPicked : l.meanTouches) : (i == 0 ? l.meanDamage : l.shotsPerKill);
    };
    double ownMax[2] = {0, 0};
    for (const auto& l : levels)
        for (int i = 0; i < 2; ++i) ownMax[i] = std::max(ownMax[i], own(l, i));
    s << "<text x=\"" << kLeft << "\" y=\"" << Fixed(ownTop - 20) << "\" font-size=\"16\" font-weight=\"bold\">"
      << (driving ? "Mean coins picked and obstacles touched per level"
                  : "Mean damage taken and shots per kill per level")
      << "</text>\n";
    for (int i = 0; i < 2; ++i) {
        const double x = kLeft + i * 130;
        s << "<rect x=\"" << x << "\" y=\"" << Fixed(ownTop - 6) << "\" width=\"12\" height=\"12\" fill=\""
          << kOwnColours[i] << "\"/><text x=\"" << x + 16 << "\" y=\"" << Fixed(ownTop + 5) << "\">" << ownNames[i]
          << "</text>\n";
    }
    s << "<line x1=\"" << kLeft << "\" x2=\"" << Fixed(width - 20, 0) << "\" y1=\"" << Fixed(ownBottom) << "\" y2=\""
      << Fixed(ownBottom) << "\" stroke=\"#dddddd\"/>\n";
    for (size_t li = 0; li < levels.size(); ++li) {
        const BalanceLevel& l = levels[li];
        const double cx = kLeft + kGroup * static_cast<double>(li) + 8 + 2 * (kBar + 1);
        for (int i = 0; i < 2; ++i) {
            const double v = own(l, i), h = ownMax[i] > 0 ? (kOwnHeight - 16) * v / ownMax[i] : 0;
            const double x = cx - 22 + i * 23;
            s << "<rect class=\"bar " << ownKinds[i] << "\" data-level=\"" << l.level << "\" data-value=\""
              << Fixed(v, 2) << "\" x=\"" << Fixed(x) << "\" y=\"" << Fixed(ownBottom - h)
              << "\" width=\"21\" height=\"" << Fixed(h) << "\" fill=\"" << kOwnColours[i] << "\"><title>level "
              << l.level << " " << ownNames[i] << ": " << Fixed(v, 2) << "</title></rect><text x=\"" << Fixed(x + 10.5)
              << "\" y=\"" << Fixed(ownBottom - h - 3) << "\" text-anchor=\"middle\" font-size=\"10\">" << Fixed(v, 1)
              << "</text>\n";
        }
        s << "<text x=\"" << Fixed(cx) << "\" y=\"" << Fixed(ownBottom + 16) << "\" text-anchor=\"middle\">level "
          << l.level << "</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

}  // namespace sk
