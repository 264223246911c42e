// The program on the Android platform ends cleanly with a toast still on its way to the device's
// UI thread: every run exits 0, and with several scripts each runs and the JUnit report is written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "program_fixture.h"

namespace sk::test {

class AndroidExit : public Program {
protected:
    // How the program ended: its exit code, or 128 + the signal that killed it.
    int Ended(const std::string& args) {
        const std::string cmd = std::string(SKIRMISH_CLI) + " " + args + " > " + (dir_ / "out.txt").string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        if (WIFSIGNALED(rc)) return 128 + WTERMSIG(rc);
        return WEXITSTATUS(rc);
    }
};

TEST_F(AndroidExit, AOneLineToastScriptExitsCleanlyEveryTime) {
    const std::string script = Write("toast.sk", "call KDR_Advertisement ShowToast \"last line\"\n");
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Ended("run --platform android --save :memory: --script " + script), 0)
            << "run " << i << ": " << Read((dir_ / "out.txt").string());
}

TEST_F(AndroidExit, SeveralToastScriptsAllRunAndTheReportIsWritten) {
    std::string scripts;
    for (int i = 0; i < 4; ++i)
        scripts += " " + Write("toast" + std::to_string(i) + ".sk",
                               "call KDR_Advertisement ShowToast \"script " + std::to_string(i) + "\"\n");
    const std::string report = (dir_ / "report.xml").string();
    ASSERT_EQ(Ended("run --platform android --save :memory: --junit " + report + " --script" + scripts), 0)
        << Read((dir_ / "out.txt").string());
    const std::string xml = Read(report);
    EXPECT_NE(xml.find("tests=\"4\" failures=\"0\" errors=\"0\""), std::string::npos) << xml;
    for (int i = 0; i < 4; ++i) EXPECT_NE(xml.find("toast" + std::to_string(i) + ".sk"), std::string::npos) << xml;
}

}  // namespace sk::test
