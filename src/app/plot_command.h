#pragma once
// `skirmish plot`: the course of one level of a recorded run, drawn from its trace: health, kills,
// shots, head shots and missions against game time, and the path of the player or the car.
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace sk {

struct PlotOptions {
    std::string trace;           // the trace file (JSON Lines)
    std::string out;             // FILE.svg
    int level = 1;               // the level-th level started in the trace
    std::string color = "time";  // the path's colour: time or speed
};

// A trace the plot cannot read: the message names the file and, where there is one, the line.
class PlotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The SVG picture of the options' level; throws PlotError.
std::string PlotSvg(const PlotOptions& options);

// Writes the picture; a bad trace or option is exit 2 with its message on err.
int RunPlot(const PlotOptions& options, std::ostream& err);

}  // namespace sk
