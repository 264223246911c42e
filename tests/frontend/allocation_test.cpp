#include <nlohmann/json.hpp>

#include "window_fixture.h"

namespace sk::window_test {
namespace {

#ifdef SKIRMISH_COUNTED
// The renderer keeps its lists, buffers and glyphs from frame to frame: once a level runs, a drawn
// frame allocates nothing in our code (the GL driver's own allocations inside the GL calls are
// counted apart). A rare frame may still take one (a glyph seen for the first time, a shot's flash).
TEST(WindowAllocations, ASteadyFrameOfALevelAllocatesNothingInTheRenderer) {
    for (const char* scene : {"1", "3"}) {
        const std::string stats = TempPath(std::string("allocs") + scene + ".json");
        ASSERT_EQ(std::system((std::string(SKIRMISH_COUNTED) +
                               " window --bot --hidden --mute --lockstep --frames 700 --save :memory: --scene " +
                               scene + " --stats " + stats + " 2>/dev/null")
                                  .c_str()) >>
                      8,
                  0);
        const nlohmann::json s = nlohmann::json::parse(ReadText(stats));
        EXPECT_EQ(s.at("ourDrawAllocsMedian").get<double>(), 0) << "scene " << scene;
        EXPECT_LT(s.at("ourDrawAllocsMean").get<double>(), 0.1) << "scene " << scene;
        // The driver's are counted too, so the split is real.
        EXPECT_GT(s.at("drawAllocsMedian").get<double>(), 0) << "scene " << scene;
    }
}
#endif

}  // namespace
}  // namespace sk::window_test
