// Files named on the command line are regular files of a bounded size or a named error, exit 2:
// a device, a pipe or a folder in a file's place never hangs the program or eats its memory. And
// the device description's problems name the file, line and key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "program_fixture.h"

namespace sk::test {

class OutsideFiles : public Program {
protected:
    std::string Fifo(const std::string& name) {
        const std::string p = (dir_ / name).string();
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
};

TEST_F(OutsideFiles, DevicesPipesAndFoldersAreNamedErrors) {
    const std::string quit = Write("quit.sk", "quit\n");
    const std::string pipe = Fifo("pipe");
    const std::string content = (dir_ / "content").string();
    fs::create_directories(dir_ / "content" / "scenes");
    Fifo("content/scenes/index.json");
    struct Case {
        std::string args;
        std::string error;
    };
    for (const Case& c : {
             Case{"run --platform android --device /dev/zero --script " + quit,
                  "the device description /dev/zero is not a regular file (a device, pipe or socket)"},
             Case{"run --device /dev/urandom --script " + quit, "/dev/urandom is not a regular file"},
             Case{"run --device " + pipe + " --script " + quit, pipe + " is not a regular file"},
             Case{"play --device " + dir_.string(), dir_.string() + " is a folder, not a file"},
             Case{"run --script /dev/urandom", "/dev/urandom:0: is not a regular file"},
             Case{"run --script " + pipe, pipe + ":0: is not a regular file"},
             Case{"snapshot --scene 0 --out x.svg --script /dev/zero", "/dev/zero:0: is not a regular file"},
             Case{"run --save " + pipe + " --script " + quit, pipe + " is not a regular file"},
             Case{"store --save /dev/zero", "/dev/zero is not a regular file"},
             Case{"validate " + content, "index.json: is not a regular file"},
         }) {
        std::string out;
        // A blocked read would hang the test: the program gets a time limit of its own.
        EXPECT_EQ(Shell("timeout 60 " + std::string(SKIRMISH_CLI) + " " + c.args, &out), 2) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.args << "\n" << out;
    }
}

TEST_F(OutsideFiles, TheDeviceDescriptionsProblemsNameFileLineAndKey) {
    const std::string quit = Write("quit.sk", "quit\n");
    struct Case {
        std::string text;
        std::string error;
    };
    for (const Case& c : {
             Case{"{\n  \"currentActivity\": 1e999\n}", "phone.json:2: at /currentActivity: "},
             Case{"{\"currentActivity\": true,\n \"currentActivity\": false}",
                  "phone.json:1: at /currentActivity: the key is given twice in one object"},
         }) {
        const std::string device = Write("phone.json", c.text);
        std::string out;
        EXPECT_EQ(Run("run --save :memory: --platform android --device " + device + " --script " + quit, &out), 2)
            << c.text << "\n"
            << out;
        EXPECT_NE(out.find(device.substr(0, device.size() - 10) + c.error), std::string::npos) << out;
    }
}

}  // namespace sk::test
