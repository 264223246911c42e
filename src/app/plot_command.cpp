/*
 * Draws one level of a recorded trace as a self-contained SVG picture. RunPlot checks the output
 * name, PlotSvg builds the picture as a string, and the file is written last. ReadTrace parses and
 * checks every line, then ReadCourse cuts out the chosen level and gathers its events, health and
 * path into a Course with times relative to the level's start. The drawing code reads that Course
 * alone for its figures, and bad input travels up as a PlotError that RunPlot turns into a message
 * and an exit code.
 */
#include "app/plot_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/svg_text.h"

namespace sk {

namespace {

using json = nlohmann::json;

using svg::Escape;
using svg::F;

struct Line {
    json j;
    int number;  // in the file, from 1
};

// A position on the ground plane, its height dropped, at t seconds after the level started. For a
// path without recorded speeds the first point has speed 0, as there is no earlier point to
// measure from.
struct PathPoint {
    double t;
    double x, z;
    double speed;  // m/s
};

// What the picture needs from one level. The times in the lists count from the level's start,
// while start itself stays on the run's clock. During reading, end is on the run's clock too, and
// becomes the level's length when ReadCourse finishes.
struct Course {
    double start = 0, end = 0;  // game seconds of the trace
    int mode = 0, level = 0;
    json endLine;  // null when the trace stops before the level's outcome
    // Pairs of time and hit points, sorted by time.
    std::vector<std::pair<double, double>> health;
    std::vector<double> kills, shots, headShots;
    std::vector<PathPoint> path;
    // True when the level has car lines; it decides whose path is drawn and whether the right axis
    // shows speed or health.
    bool car = false;
};

// Reads the whole trace or throws at the first bad line, naming file and line. Empty lines are
// skipped but still counted, so the number matches what an editor shows. The result holds at least
// one line.
std::vector<Line> ReadTrace(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PlotError(file + ": cannot open the trace");
    std::vector<Line> lines;
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        if (text.empty()) continue;
        json j = json::parse(text, nullptr, false);
        // Later code indexes "k" and "t" without asking, which on a const json object requires
        // that the key exists. This check is what guarantees it.
        if (j.is_discarded() || !j.is_object() || !j.contains("k") || !j["k"].is_string() || !j.contains("t") ||
            !j["t"].is_number())
            throw PlotError(file + ":" + std::to_string(n) +
                            ": not a trace line (a JSON object with \"f\", \"t\" and \"k\"), as --trace writes them");
        lines.push_back({std::move(j), n});
    }
    if (lines.empty()) throw PlotError(file + ": empty: no trace lines");
    return lines;
}

// Tests for "op" first, because indexing a const json object with a missing key is not allowed.
bool Is(const json& j, const char* kind, const char* op) { return j["k"] == kind && j.contains("op") && j["op"] == op; }

// Selects a level by its position among the level starts in the trace, not by the game's level
// number, and collects its data in two passes: one to learn whether a car is traced, one to gather
// the rest.
Course ReadCourse(const std::vector<Line>& lines, const PlotOptions& o) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < lines.size(); ++i)
        if (Is(lines[i].j, "level", "start")) starts.push_back(i);
    if (starts.empty())
        throw PlotError(o.trace +
                        ": the trace has no level (no \"level\" start line): record a run that plays one, "
                        "such as skirmish play --levels 1 --trace FILE");
    if (o.level < 1 || o.level > static_cast<int>(starts.size()))
        throw PlotError(o.trace + ": --level " + std::to_string(o.level) + ", but the trace starts " +
                        std::to_string(starts.size()) + " level" + (starts.size() == 1 ? "" : "s"));
    // The level runs from its own start line up to the next one or the end of the trace. With
    // starts at indexes 0, 40 and 95, level 2 covers 40 to 94.
    const size_t first = starts[o.level - 1];
    const size_t stop = o.level < static_cast<int>(starts.size()) ? starts[o.level] : lines.size();
    Course c;
    const json& s = lines[first].j;
    c.start = s["t"].get<double>();
    c.mode = s.value("mode", 0);
    c.level = s.value("level", 0);
    c.end = c.start;
    // Driving levels trace the car, shooting levels the player; the path is the car's if it moved.
    bool anyCar = false;
    // This must be known before the main pass, since it decides which lines form the path. One car
    // line anywhere in the range is enough.
    for (size_t i = first; i < stop; ++i) anyCar = anyCar || lines[i].j["k"] == "car";
    c.car = anyCar;
    const PathPoint* last = nullptr;
    for (size_t i = first; i < stop; ++i) {
        const json& j = lines[i].j;
        const double t = j["t"].get<double>() - c.start;
        // Updated before the end line is looked at, so the outcome's own time counts towards the
        // length.
        c.end = std::max(c.end, j["t"].get<double>());
        const std::string& k = j["k"].get_ref<const std::string&>();
        // Lines between the outcome and the next level start do not belong to the course and are
        // left out.
        if (k == "level" && j.value("op", "") == "end") {
            c.endLine = j;
            break;
        }
        if (k == "event" && j.value("name", "") == "AI_KILLED") c.kills.push_back(t);
        if (k == "player") {
            const std::string op = j.value("op", "");
            if (op == "shot") c.shots.push_back(t);
            if (op == "head_shot") c.headShots.push_back(t);
            // Health comes from two kinds of line, hits or heals here and position lines below,
            // which is why the list is sorted afterwards.
            if ((op == "damage" || op == "heal") && j.contains("hitPoints") && j["hitPoints"].is_number())
                c.health.push_back({t, j["hitPoints"].get<double>()});
        }
        const bool pathLine = c.car ? k == "car" : k == "player_position";
        if (pathLine && j.contains("position") && j["position"].is_array() && j["position"].size() == 3 &&
            j["position"][0].is_number() && j["position"][2].is_number()) {
            // The middle coordinate is never read; the picture uses x and z.
            PathPoint p{t, j["position"][0].get<double>(), j["position"][2].get<double>(), 0};
            // A recorded car speed is used without its sign. Otherwise speed is distance over time
            // from the previous point: 3 m in x and 4 m in z within 0.5 s give 10 m/s. Two points
            // at the same time leave it at 0 instead of dividing by zero.
            if (c.car && j.contains("speed") && j["speed"].is_number()) p.speed = std::abs(j["speed"].get<double>());
            else if (last && t > last->t) p.speed = std::hypot(p.x - last->x, p.z - last->z) / (t - last->t);
            c.path.push_back(p);
            // push_back may move the points, so the pointer is renewed after each one and read
            // only before the next.
            last = &c.path.back();
            if (k == "player_position" && j.contains("hitPoints") && j["hitPoints"].is_number())
                c.health.push_back({t, j["hitPoints"].get<double>()});
        }
    }
    // Turns the end from a time on the run's clock into a length.
    c.end -= c.start;
    if (c.endLine.is_object() && c.endLine.contains("time") && c.endLine["time"].is_number())
        c.end = std::max(c.end, 0.0);
    // A stable sort keeps readings with equal times in trace order, so the later one still decides
    // the value that follows.
    std::stable_sort(c.health.begin(), c.health.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return c;
}

// An axis mark: whole numbers when the step is whole.
std::string Tick(double v, double step) {
    // Rounds instead of truncating, because marks are made by repeated addition and may lie
    // slightly below a whole number.
    if (step >= 1) return std::to_string(static_cast<long long>(std::llround(v)));
    return F(v);
}

// A round step for an axis from 0 to top with about `ticks` marks.
double NiceStep(double top, int ticks) {
    // The floor of 1e-9 keeps the logarithm defined for an axis of height 0. The step is the first
    // of 1, 2, 5 or 10 times a power of ten that reaches top / ticks: for 230 and 10 ticks that is
    // 23, so 20 is too small and 50 is taken.
    const double raw = std::max(top, 1e-9) / ticks;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    // Reached only if rounding in the logarithm puts raw just above the largest candidate.
    return 10 * p;
}

// Dark blue through green to yellow, for 0..1.
std::string Ramp(double u) {
    // Blends linearly between five colours. For 0.6, x is 2.4, so the result lies 0.4 of the way
    // from the third to the fourth: red goes from 33 towards 94 and becomes 57.
    u = std::clamp(u, 0.0, 1.0);
    const double stops[][3] = {{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}};
    const double x = u * 4;
    // At u = 1, x is 4; capping the index at 3 makes f equal 1, which gives the last colour
    // without reading past the table.
    const int i = std::min(3, static_cast<int>(x));
    const double f = x - i;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(stops[i][0] + f * (stops[i + 1][0] - stops[i][0])),
                  static_cast<int>(stops[i][1] + f * (stops[i + 1][1] - stops[i][1])),
                  static_cast<int>(stops[i][2] + f * (stops[i + 1][2] - stops[i][2])));
    return buf;
}

// How one running count is drawn. times points into the Course, which must therefore outlive the
// Series.
struct Series {
    const char* name;
    const char* colour;
    const std::vector<double>* times;
    // A complete attribute with its leading space, or empty for a solid line, pasted into the tag
    // as it is.
    const char* dash;  // so that counts that run together stay apart
    double width;
};

}  // namespace

// Builds the picture from top to bottom: header, course panel, legend, missions, map. SVG paints
// in document order, so each frame and grid is written before the lines that must lie over it. A
// PlotError from reading the trace passes through to the caller.
std::string PlotSvg(const PlotOptions& o) {
    const std::vector<Line> lines = ReadTrace(o.trace);
    const Course c = ReadCourse(lines, o);
    // At least one second, so that dividing by the span is always possible.
    const double span = std::max(c.end, 1.0);

    const double W = 1000, L = 80, R = 920;  // the course panel's left and right edges
    const double top = 90, bottom = 360;
    std::ostringstream s;
    const double H = 1000;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H << "\" viewBox=\"0 0 " << W
      << " " << H << "\" font-family=\"sans-serif\" font-size=\"14\">\n"
      << "<rect width=\"" << W << "\" height=\"" << H << "\" fill=\"#ffffff\"/>\n";
    // Header: which level, and how it ended.
    std::string outcome = "no outcome in the trace";
    // The end line stays null when the trace breaks off before the outcome; the default text then
    // remains.
    if (c.endLine.is_object()) {
        outcome = c.endLine.value("outcome", std::string("?"));
        int stars = 0;
        if (c.endLine.contains("stars") && c.endLine["stars"].is_array())
            for (const auto& b : c.endLine["stars"]) stars += b.is_boolean() && b.get<bool>();
        outcome += ", " + std::to_string(stars) + " star" + (stars == 1 ? "" : "s");
    }
    // Text from the trace and the file name is escaped, since a character such as < would break
    // the markup.
    s << "<text x=\"" << L << "\" y=\"32\" font-size=\"22\" font-weight=\"bold\">Mode " << c.mode << ", level "
      << c.level << ": " << Escape(outcome) << ", " << F(c.end) << " s</text>\n"
      << "<text x=\"" << L << "\" y=\"56\" font-size=\"14\" fill=\"#555\">" << Escape(o.trace) << " (level started at "
      << F(c.start) << " s of the run; times below are game seconds since)</text>\n";

    // The course: time axis, counts on the left, health on the right.
    const Series series[] = {{"shots", "#bdbdbd", &c.shots, "", 10},
                             {"kills", "#e53935", &c.kills, "", 6},
                             {"head shots", "#4a148c", &c.headShots, " stroke-dasharray=\"7 5\"", 2.5}};
    // Starts at 1 so that a level without any events does not lead to a division by zero in YC.
    size_t maxCount = 1;
    for (const Series& se : series) maxCount = std::max(maxCount, se.times->size());
    // Maps seconds to pixels across the panel: with a span of 200 s, 50 s lies at 80 + 840 / 4 =
    // 290.
    const auto X = [&](double t) { return L + (R - L) * t / span; };
    // Headroom above the highest count and the full health, so neither runs along the frame.
    const auto YC = [&](double n) { return bottom - (bottom - top) * n / (maxCount * 1.08); };
    s << "<rect x=\"" << L << "\" y=\"" << top << "\" width=\"" << R - L << "\" height=\"" << bottom - top
      << "\" fill=\"#fafafa\" stroke=\"#bdbdbd\"/>\n";
    // The step leaves at most ten intervals: a span of 95 s gets marks every 10 s, from 0 to 90.
    const double ts = NiceStep(span, 10);
    for (double t = 0; t <= span + 1e-9; t += ts)
        s << "<line x1=\"" << F(X(t)) << "\" y1=\"" << bottom << "\" x2=\"" << F(X(t)) << "\" y2=\"" << bottom + 5
          << "\" stroke=\"#424242\"/><text x=\"" << F(X(t)) << "\" y=\"" << bottom + 20 << "\" text-anchor=\"middle\">"
          << Tick(t, ts) << "</text>\n";
    s << "<text x=\"" << (L + R) / 2 << "\" y=\"" << bottom + 42 << "\" text-anchor=\"middle\">game time since the "
      << "level started (s)</text>\n";
    // Counts are whole, so marks are never closer than 1. A driving level gets no count marks at
    // all.
    const double cs = std::max(1.0, NiceStep(static_cast<double>(maxCount), 5));
    for (double n = 0; !c.car && n <= maxCount + 1e-9; n += cs)
        s << "<text x=\"" << L - 8 << "\" y=\"" << F(YC(n) + 5) << "\" text-anchor=\"end\">" << static_cast<int>(n)
          << "</text><line x1=\"" << L << "\" y1=\"" << F(YC(n)) << "\" x2=\"" << R << "\" y2=\"" << F(YC(n))
          << "\" stroke=\"#eeeeee\"/>\n";
    s << "<text transform=\"translate(" << L - 45 << " " << (top + bottom) / 2
      << ") rotate(-90)\" text-anchor=\"middle\">" << (c.car ? "" : "count since the start") << "</text>\n";
    // The level's time limit, where a mission sets one.
    if (c.endLine.is_object() && c.endLine.contains("missions") && c.endLine["missions"].is_array())
        for (const auto& m : c.endLine["missions"]) {
            // The limit is taken from the mission's text: "finish in 5 min" gives 5, drawn at 300
            // s. Missions worded otherwise do not match and are passed over.
            int minutes = 0;
            const std::string name = m.value("mission", std::string());
            if (std::sscanf(name.c_str(), "finish in %d min", &minutes) != 1 || minutes <= 0) continue;
            // A limit later than the end would fall outside the panel, so a note at the right edge
            // takes the place of the line.
            if (minutes * 60 > span) {
                s << "<text x=\"" << R << "\" y=\"" << top + 16 << "\" text-anchor=\"end\" fill=\"#ef6c00\">time limit "
                  << minutes << " min, beyond the end \u2192</text>\n";
            } else {
                s << "<line x1=\"" << F(X(minutes * 60)) << "\" y1=\"" << top << "\" x2=\"" << F(X(minutes * 60))
                  << "\" y2=\"" << bottom << "\" stroke=\"#ef6c00\" stroke-width=\"2\" stroke-dasharray=\"6 4\"/>"
                  << "<text x=\"" << F(X(minutes * 60) - 4) << "\" y=\"" << top + 16
                  << "\" text-anchor=\"end\" fill=\"#ef6c00\">time limit " << minutes << " min</text>\n";
            }
        }
    // The widest line comes first and the narrowest last, so overlapping counts remain visible
    // beneath each other.
    for (const Series& se : series) {
        if (se.times->empty()) continue;
        // Each count is a staircase from zero. An event adds two points at its time, one at the
        // old count and one at the new: the third kill goes from 2 up to 3 at the same x.
        std::string pts = F(X(0)) + "," + F(YC(0));
        for (size_t i = 0; i < se.times->size(); ++i) {
            const double x = X((*se.times)[i]);
            pts += " " + F(x) + "," + F(YC(i)) + " " + F(x) + "," + F(YC(i + 1));
        }
        // Carries the final count on to the right edge.
        pts += " " + F(X(span)) + "," + F(YC(se.times->size()));
        s << "<polyline class=\"" << se.name << "\" points=\"" << pts << "\" fill=\"none\" stroke=\"" << se.colour
          << "\" stroke-width=\"" << se.width << "\"" << se.dash << "><title>" << se.name << ": " << se.times->size()
          << "</title></polyline>\n";
    }
    // The right-hand axis: the player's health (a step at each hit or heal), or the car's speed.
    std::vector<std::pair<double, double>> right = c.health;
    // In a driving level the speed of the path points replaces the health readings.
    if (c.car) {
        right.clear();
        for (const PathPoint& p : c.path) right.push_back({p.t, p.speed});
    }
    double rightMax = 0;
    for (const auto& r : right) rightMax = std::max(rightMax, r.second);
    const char* rightColour = c.car ? "#1565c0" : "#43a047";
    const char* rightText = c.car ? "#1565c0" : "#2e7d32";
    const std::string rightName = c.car ? "car speed" : "health";
    // The floor of 1 avoids dividing by zero when every value is 0; the factor leaves the same
    // headroom as the counts have.
    const double rightTop = std::max(rightMax, 1.0) * 1.08;
    const auto YR = [&](double v) { return bottom - (bottom - top) * v / rightTop; };
    if (!right.empty()) {
        // Nothing is known before the first reading, so its value is drawn back to time 0.
        double prev = right.front().second;
        std::string pts = F(X(0)) + "," + F(YR(prev));
        // Health holds its old value until a reading changes it, so a corner is added first; speed
        // points are joined directly.
        for (const auto& [t, v] : right) {
            if (!c.car) pts += " " + F(X(t)) + "," + F(YR(prev));
            pts += " " + F(X(t)) + "," + F(YR(v));
            prev = v;
        }
        // The last health value holds until the end, while the speed line stops at its last
        // sample.
        if (!c.car) pts += " " + F(X(span)) + "," + F(YR(prev));
        s << "<polyline class=\"" << (c.car ? "speed" : "health") << "\" points=\"" << pts
          << "\" fill=\"none\" stroke=\"" << rightColour << "\" stroke-width=\"2.5\"><title>" << rightName
          << "</title></polyline>\n";
        const double step = NiceStep(std::max(rightMax, 1.0), 5);
        for (double v = 0; v <= std::max(rightMax, 1.0) + 1e-9; v += step)
            s << "<text x=\"" << R + 8 << "\" y=\"" << F(YR(v) + 5) << "\" fill=\"" << rightText << "\">"
              << Tick(v, step) << "</text>\n";
        s << "<text transform=\"translate(" << R + 55 << " " << (top + bottom) / 2
          << ") rotate(90)\" text-anchor=\"middle\" fill=\"" << rightText << "\">"
          << (c.car ? "car speed (m/s)" : "health (hit points)") << "</text>\n";
    }
    // Legend of the course, above the panel.
    double lx = L;
    // Adds one legend entry and moves lx on for the next, so the order of calls is the order on
    // the page. The text width is estimated at 8 pixels per byte: "kills (3)" moves on by 40 + 72
    // = 112.
    const auto Key = [&](const std::string& name, const char* colour, const std::string& dash) {
        s << "<line x1=\"" << lx << "\" y1=\"78\" x2=\"" << lx + 24 << "\" y2=\"78\" stroke=\"" << colour
          << "\" stroke-width=\"3\"" << dash << "/><text x=\"" << lx + 30 << "\" y=\"83\">" << Escape(name)
          << "</text>\n";
        lx += 40 + 8.0 * name.size();
    };
    // A shooting level lists counts of zero too; a driving level lists a count only if it has
    // events.
    for (const Series& se : series)
        if (!c.car || !se.times->empty())
            Key(std::string(se.name) + " (" + std::to_string(se.times->size()) + ")", se.colour, se.dash);
    if (!right.empty()) Key(rightName, rightColour, "");
    // The missions, met or not, as the level's end reported them.
    double my = bottom + 75;
    s << "<text x=\"" << L << "\" y=\"" << my << "\" font-weight=\"bold\">Missions</text>\n";
    if (!c.endLine.is_object() || !c.endLine.contains("missions") || !c.endLine["missions"].is_array()) {
        s << "<text x=\"" << L + 90 << "\" y=\"" << my << "\" fill=\"#555\">the trace stops before the level ends"
          << "</text>\n";
    } else {
        double mx = L + 90;
        for (const auto& m : c.endLine["missions"]) {
            const bool done = m.value("done", false);
            const std::string name = m.value("mission", std::string("?"));
            s << "<text class=\"mission\" x=\"" << mx << "\" y=\"" << my << "\" fill=\""
              << (done ? "#2e7d32" : "#c62828") << "\">" << (done ? "\u2713 met: " : "\u2717 missed: ") << Escape(name)
              << "</text>\n";
            // The same width estimate, with extra room for the words put before the name.
            mx += 100 + 8.0 * name.size();
        }
    }

    // The path on the level's ground, north (+z) up, coloured by time or speed.
    const double mapTop = 480, mapSize = 460, mapL = L;
    s << "<text x=\"" << mapL << "\" y=\"" << mapTop - 12 << "\" font-weight=\"bold\">Path of the "
      << (c.car ? "car" : "player") << ", seen from above (north, +z, up), coloured by "
      << (o.color == "speed" ? "speed" : "time") << "</text>\n";
    s << "<rect x=\"" << mapL << "\" y=\"" << mapTop << "\" width=\"" << mapSize << "\" height=\"" << mapSize
      << "\" fill=\"#fafafa\" stroke=\"#bdbdbd\"/>\n";
    if (c.path.empty()) {
        s << "<text x=\"" << mapL + 20 << "\" y=\"" << mapTop + 40 << "\" fill=\"#555\">no position lines in this "
          << "level (the trace has no player_position or car lines)</text>\n";
    } else {
        // The limits start beyond any likely coordinate, so the first point replaces them.
        double minX = 1e18, maxX = -1e18, minZ = 1e18, maxZ = -1e18, maxSpeed = 0;
        for (const PathPoint& p : c.path) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z),
            maxZ = std::max(maxZ, p.z), maxSpeed = std::max(maxSpeed, p.speed);
        }
        // One scale serves both directions, so shapes are not distorted. The map covers the longer
        // extent plus 15 percent and never less than 4 m before that margin, so a player who stood
        // still does not cause a division by zero. A path of 20 by 8 m gives a side of 23 m and 20
        // pixels per metre.
        const double side = std::max({maxX - minX, maxZ - minZ, 4.0}) * 1.15;
        const double cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
        const double k = mapSize / side;
        const auto MX = [&](double x) { return mapL + mapSize / 2 + (x - cx) * k; };
        // The sign is reversed because y grows downwards in SVG and +z should point up.
        const auto MY = [&](double z) { return mapTop + mapSize / 2 - (z - cz) * k; };
        // Metre grid.
        const double g = NiceStep(side, 6);
        // Begins at the first multiple of the grid step inside the map, so labels are round
        // numbers: with a left edge at -8.5 and a step of 5, the lines are at -5, 0, 5 and so on.
        for (double x = std::ceil((cx - side / 2) / g) * g; x <= cx + side / 2; x += g)
            s << "<line x1=\"" << F(MX(x)) << "\" y1=\"" << mapTop << "\" x2=\"" << F(MX(x)) << "\" y2=\""
              << mapTop + mapSize << "\" stroke=\"#eeeeee\"/><text x=\"" << F(MX(x)) << "\" y=\""
              << mapTop + mapSize + 16 << "\" text-anchor=\"middle\" font-size=\"12\">" << Tick(x, g) << "</text>\n";
        for (double z = std::ceil((cz - side / 2) / g) * g; z <= cz + side / 2; z += g)
            s << "<line x1=\"" << mapL << "\" y1=\"" << F(MY(z)) << "\" x2=\"" << mapL + mapSize << "\" y2=\""
              << F(MY(z)) << "\" stroke=\"#eeeeee\"/><text x=\"" << mapL - 6 << "\" y=\"" << F(MY(z) + 4)
              << "\" text-anchor=\"end\" font-size=\"12\">" << Tick(z, g) << "</text>\n";
        s << "<text x=\"" << mapL + mapSize / 2 << "\" y=\"" << mapTop + mapSize + 34
          << "\" text-anchor=\"middle\">x (m)</text><text transform=\"translate(" << mapL - 58 << " "
          << mapTop + mapSize / 2 << ") rotate(-90)\" text-anchor=\"middle\">z (m)</text>\n";
        // Gives a point's place on the colour scale, 0 to 1. If nothing moved, the top speed is 0
        // and every point gets the lowest colour.
        const auto U = [&](const PathPoint& p) {
            return o.color == "speed" ? (maxSpeed > 0 ? p.speed / maxSpeed : 0) : p.t / span;
        };
        // Each segment takes the colour and tooltip of its later point. A single point yields no
        // segment, but its start and end marks are still drawn.
        for (size_t i = 1; i < c.path.size(); ++i) {
            const PathPoint &a = c.path[i - 1], &b = c.path[i];
            s << "<line class=\"path\" x1=\"" << F(MX(a.x)) << "\" y1=\"" << F(MY(a.z)) << "\" x2=\"" << F(MX(b.x))
              << "\" y2=\"" << F(MY(b.z)) << "\" stroke=\"" << Ramp(U(b))
              << "\" stroke-width=\"4\" stroke-linecap=\"round\"><title>" << F(b.t) << " s, " << F(b.speed)
              << " m/s</title></line>\n";
        }
        const PathPoint &p0 = c.path.front(), &p1 = c.path.back();
        s << "<circle class=\"start\" cx=\"" << F(MX(p0.x)) << "\" cy=\"" << F(MY(p0.z))
          << "\" r=\"7\" fill=\"#ffffff\" stroke=\"#212121\" stroke-width=\"2\"><title>start, 0 s</title></circle>\n"
          << "<rect class=\"end\" x=\"" << F(MX(p1.x) - 6) << "\" y=\"" << F(MY(p1.z) - 6)
          << "\" width=\"12\" height=\"12\" fill=\"#212121\"><title>end, " << F(p1.t) << " s</title></rect>\n";
        // Colour key and the marks' legend, to the right of the map.
        const double kx = mapL + mapSize + 50;
        s << "<text x=\"" << kx << "\" y=\"" << mapTop + 14 << "\">"
          << (o.color == "speed" ? "speed (m/s)" : "game time since the start (s)") << "</text>\n";
        // The value at the right end of the colour key must be the divisor used in U, or the key
        // would not match the path.
        const double top2 = o.color == "speed" ? maxSpeed : span;
        // Dividing by 19 makes the first of the 20 boxes exactly 0 and the last exactly 1. At 15
        // pixels each they span 300, where the upper label ends.
        for (int i = 0; i < 20; ++i)
            s << "<rect x=\"" << kx + i * 15 << "\" y=\"" << mapTop + 24 << "\" width=\"15\" height=\"16\" fill=\""
              << Ramp(i / 19.0) << "\"/>\n";
        s << "<text x=\"" << kx << "\" y=\"" << mapTop + 58 << "\">0</text><text x=\"" << kx + 300 << "\" y=\""
          << mapTop + 58 << "\" text-anchor=\"end\">" << F(top2) << "</text>\n"
          << "<circle cx=\"" << kx + 7 << "\" cy=\"" << mapTop + 90
          << "\" r=\"7\" fill=\"#ffffff\" stroke=\"#212121\" stroke-width=\"2\"/><text x=\"" << kx + 22 << "\" y=\""
          << mapTop + 95 << "\">where the level started</text>\n"
          << "<rect x=\"" << kx + 1 << "\" y=\"" << mapTop + 114 << "\" width=\"12\" height=\"12\" fill=\"#212121\"/>"
          << "<text x=\"" << kx + 22 << "\" y=\"" << mapTop + 125 << "\">the last position line</text>\n"
          << "<text x=\"" << kx << "\" y=\"" << mapTop + 160 << "\">" << c.path.size() << " position lines, "
          << "grid every " << Tick(g, g) << " m</text>\n";
    }
    s << "</svg>\n";
    return s.str();
}

// Returns 0 on success, 2 for an unsuitable output name or trace, and 1 when the file cannot be
// written. The success message goes to err as well.
int RunPlot(const PlotOptions& o, std::ostream& err) {
    if (!o.out.ends_with(".svg")) {
        err << "skirmish plot: --out writes an SVG picture: give a FILE.svg\n";
        return 2;
    }
    std::string svg;
    try {
        // The picture is complete before the output is opened, so a bad trace leaves an existing
        // file untouched.
        svg = PlotSvg(o);
    } catch (const PlotError& e) {
        err << "skirmish plot: " << e.what() << "\n";
        return 2;
    }
    std::ofstream f(o.out, std::ios::binary | std::ios::trunc);
    // A failed open leaves the stream in a failed state, so this one test covers both opening and
    // writing.
    if (!(f << svg)) {
        err << "skirmish plot: cannot write " << o.out << "\n";
        return 1;
    }
    err << "course of level " << o.level << " of " << o.trace << " written to " << o.out << "\n";
    return 0;
}

}  // namespace sk
