/*
 * Gives the program a `window` subcommand and a writer for camera pictures. Add binds the command
 * line to one WindowOptions object, and once the arguments are parsed Run turns the size text into
 * numbers, checks the options together and hands them to RunWindow. The two share state through
 * the command object, so Run relies on the parse that Add set up.
 */
#include "frontend/frontend_commands.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "app/cli_extension.h"
#include "frontend/picture.h"
#include "frontend/window_app.h"
#include "platform/save/save_store.h"

namespace sk {

namespace {

// CLI11 keeps references to the fields bound in Add and writes to them while parsing, so this
// object has to stay alive and in place from Add until Run.
class WindowCommand : public CliExtension {
public:
    CLI::App* Add(CLI::App& app) override {
        auto* w = app.add_subcommand("window", "play the game in a desktop window (SDL2, OpenGL 3.3)");
        SessionOptions& s = o_.session;
        w->add_option("--content", s.content, "content folder (scenes/, templates/, data/)")
            ->default_str(DefaultContentDir());
        w->add_option("--save", s.save, "progress database file, or :memory: to keep nothing")
            ->default_str(DefaultSavePath());
        w->add_option("--seed", s.seed, "seed of the run's random generator");
        w->add_option("--trace", s.trace, "write the trace (JSON Lines) to FILE, or - for standard output");
        // Any other word is refused during parsing, so Run sees either one of these two or the
        // field's initial value.
        w->add_option("--platform", s.platform, "the platform the game reports: desktop or android")
            ->check(CLI::IsMember({"desktop", "android"}));
        w->add_flag("--verbose", s.verbose, "print the engine log");
        w->add_flag("--bot", o_.bot, "the autoplay bot plays, as in skirmish play");
        w->add_option("--scene", o_.scene, "build index of the first scene (0: launch)")->check(CLI::NonNegativeNumber);
        w->add_option("--script", o_.script, "run this script first, shown as it runs");
        w->add_option("--record", o_.record, "write what you do as a script (FILE.sk) that skirmish run replays");
        // default_str changes only what the help shows. The size used when the option is absent is
        // the initial value of size_, so the two texts must be kept equal.
        w->add_option("--size", size_, "window size WxH")->default_str("1280x720");
        w->add_flag("--inspector", o_.inspector, "open the inspector (F1 toggles it)");
        w->add_option("--fps-cap", o_.fpsCap, "draw at most this many frames a second instead of at vsync");
        w->add_option("--frames", o_.frames, "quit after this many logic frames")->check(CLI::Range(0LL, 100000000LL));
        w->add_flag("--lockstep", o_.lockstep,
                    "one logic frame per drawn frame, as fast as it draws (tests, benchmarks)");
        w->add_flag("--hidden", o_.hidden, "keep the window off the screen (tests, benchmarks)");
        w->add_flag("--mute", o_.mute, "open no audio device");
        w->add_option("--shots", o_.shotsDir, "folder for pictures of the window taken at --shot-at frames");
        w->add_option("--shot-at", o_.shotFrames, "logic frames to take a picture at (with --shots)");
        w->add_option("--stats", o_.stats, "write the frame timings as JSON to FILE at the end");
        return w;
    }

    // Returns 2 when the options are wrong, after a line on err saying why, and otherwise whatever
    // RunWindow returns.
    int Run(std::ostream& err) override {
        if (!ParseWindowSize(size_, o_.width, o_.height)) {
            err << "skirmish window: --size takes WxH, from 320x240 to 7680x4320, not \"" << size_ << "\"\n";
            return 2;
        }
        // Runs after the size is parsed, so the width and height in o_ are already set when the
        // options are checked.
        if (std::string why = CheckWindowOptions(o_); !why.empty()) {
            err << "skirmish window: " << why << "\n";
            return 2;
        }
        return RunWindow(o_, err);
    }

private:
    WindowOptions o_;
    std::string size_ = "1280x720";
};

}  // namespace

void InstallFrontend() {
    AddCliExtension(std::make_unique<WindowCommand>());
    SetCameraPictureWriter(WriteCameraPicture);
}

}  // namespace sk
