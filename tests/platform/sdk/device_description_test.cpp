// The device description is outside input read to the content's standard: every problem is named
// with the file, its line and its key, and none leaves the device half changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/android_device.h"
#include "test_world.h"

namespace sk {

TEST(DeviceDescription, EachProblemIsNamedWithItsLineAndKey) {
    struct Case {
        std::string text;
        std::vector<std::string> errors;  // each in the message, in order
    };
    // The brackets balance, so the depth of 200 against the limit of 96 is the only thing wrong
    // with the syntax.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    for (const Case& c : {
             Case{"{\n \"currentActivity\": 1e999\n}", {"phone.json:2: at /currentActivity: ", "number overflow"}},
             Case{"{\"installedApplications\": [\"com.a\",\n 1e999]}", {"phone.json:2: at /installedApplications/1"}},
             Case{"{\"currentActivity\": true,\n \"currentActivity\": false}",
                  {"phone.json:", "at /currentActivity: the key is given twice"}},
             Case{"{\"installedApplications\": [],\n \"installedApplications\": [\"com.a\"]}",
                  {"at /installedApplications: the key is given twice"}},
             Case{"{\"installedApplications\": " + deep + "}", {"phone.json:", "nested deeper than 96"}},
             Case{"{\n\"currentActivity\": \"yes\",\n\"installedApplications\": [\"com.a\", \"\"]}",
                  {"phone.json:2: at /currentActivity: \"currentActivity\" must be true or false\n",
                   "phone.json:3: at /installedApplications/1: \"installedApplications\"[1] must be a package name"}},
             Case{"{\"a\\u001b[2J\": 1}", {"phone.json:1: at /a\\u001b[2J: unknown key \"a\\u001b[2J\""}},
             Case{"{\"cur/rent~\": 1}", {"at /cur~1rent~0: unknown key \"cur/rent~\""}},
         }) {
        TestWorld w;
        w.world.MakeCurrent();
        AndroidDevice& device = w.world.Get<AndroidDevice>();
        // A known list to compare with afterwards: a loader that applied entries as it read them
        // would leave "com.a" here from the case whose second entry is empty.
        device.SetInstalled({"com.kept"});
        try {
            device.LoadDescriptionText(c.text, "phone.json");
            ADD_FAILURE() << c.text;
        } catch (const DeviceError& e) {
            const std::string message = e.what();
            size_t at = 0;
            for (const auto& part : c.errors) {
                // Searching on from the previous match enforces the order of the parts. The case
                // with two bad keys needs both in one message, so loading can't stop at the first
                // problem.
                at = message.find(part, at);
                ASSERT_NE(at, std::string::npos) << "\"" << part << "\" in:\n" << message;
            }
            EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
        }
        EXPECT_EQ(device.installed(), std::vector<std::string>{"com.kept"}) << c.text;
        // The repeated currentActivity key ends in false, so a loader that let the last value win
        // would fail here.
        EXPECT_TRUE(device.hasActivity()) << c.text;
    }
}

// Returning at all is part of what is tested: /dev/zero and /dev/urandom never reach an end, and a
// plain open of a pipe for reading blocks while nobody has it open for writing. The refusal
// therefore has to come from the kind of file, before its contents are read.
TEST(DeviceDescription, ADeviceOrPipeInTheFilesPlaceIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    const fs::path pipe = fs::temp_directory_path() / ("skirmish_device_pipe_" + std::to_string(::getpid()));
    // mkfifo fails if the path exists, as it would after an aborted run whose process id has come
    // round again.
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TestWorld w;
    w.world.MakeCurrent();
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), pipe.string()}) {
        try {
            w.world.Get<AndroidDevice>().LoadDescription(path);
            ADD_FAILURE() << path;
        } catch (const DeviceError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "the device description " + path + " is not a regular file (a device, pipe or socket)");
        }
    }
    fs::remove(pipe);
}

}  // namespace sk
