#include "app/run_command.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/content.h"
#include "platform/save/save_store.h"
#include "platform/sdk/android_device.h"

namespace sk {

namespace {

std::string XmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // XML 1.0 has no place for other control characters.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') out += ' ';
                else out += c;
        }
    }
    return out;
}

const char* ResultName(ScriptResult r) {
    switch (r) {
        case ScriptResult::Done: return "done";
        case ScriptResult::Failed: return "failed";
        case ScriptResult::BadScript: return "bad script or content";
        case ScriptResult::TimedOut: return "until timed out";
        case ScriptResult::ExpectFailed: return "expectation failed";
    }
    return "failed";
}

ScriptOutcome RunOne(const SessionOptions& so, const RunCommandOptions& o, const std::string& path) {
    ScriptOutcome out;
    out.script = path;
    const auto start = std::chrono::steady_clock::now();
    try {
        Script script = Script::Load(path);  // a bad script stops before anything starts
        Session session(so);
        session.Start(o.scene);
        ScriptOptions options;
        options.strict = o.strict;
        out.result = ScriptRunner(session.world(), options).Run(script, out.message);
    } catch (const ScriptError& e) {
        out.result = ScriptResult::BadScript;
        out.message = e.what();
    } catch (const ContentError& e) {
        out.result = ScriptResult::BadScript;
        out.message = e.what();
    } catch (const DeviceError& e) {  // the --device description is outside input like a script
        out.result = ScriptResult::BadScript;
        out.message = e.what();
    } catch (const StoreError& e) {
        out.result = ScriptResult::Failed;
        out.message = std::string("store: ") + e.what();
    } catch (const std::exception& e) {
        out.result = ScriptResult::Failed;
        out.message = std::string("skirmish: ") + e.what();
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return out;
}

}  // namespace

std::string JUnitReport(const std::vector<ScriptOutcome>& outcomes) {
    int failures = 0, errors = 0;
    double total = 0;
    for (const auto& o : outcomes) {
        total += o.seconds;
        if (o.result == ScriptResult::TimedOut || o.result == ScriptResult::ExpectFailed) ++failures;
        else if (o.result != ScriptResult::Done) ++errors;
    }
    std::ostringstream x;
    x << std::fixed << std::setprecision(3);
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<testsuites tests=\"" << outcomes.size() << "\" failures=\"" << failures << "\" errors=\"" << errors
      << "\" time=\"" << total << "\">\n";
    x << "  <testsuite name=\"skirmish run\" tests=\"" << outcomes.size() << "\" failures=\"" << failures
      << "\" errors=\"" << errors << "\" time=\"" << total << "\">\n";
    for (const auto& o : outcomes) {
        x << "    <testcase classname=\"skirmish.scripts\" name=\"" << XmlEscaped(o.script) << "\" time=\"" << o.seconds
          << "\"";
        if (o.result == ScriptResult::Done) {
            x << "/>\n";
            continue;
        }
        const bool failure = o.result == ScriptResult::TimedOut || o.result == ScriptResult::ExpectFailed;
        x << ">\n      <" << (failure ? "failure" : "error") << " type=\"" << ResultName(o.result) << "\" message=\""
          << XmlEscaped(o.message) << "\">" << XmlEscaped(o.message) << "</" << (failure ? "failure" : "error")
          << ">\n    </testcase>\n";
    }
    x << "  </testsuite>\n</testsuites>\n";
    return x.str();
}

int RunScripts(const SessionOptions& so, const RunCommandOptions& o, std::ostream& err) {
    if (o.scripts.size() > 1 && !so.trace.empty()) {
        err << "skirmish run: --trace records one run; give one --script with it\n";
        return 2;
    }
    std::vector<ScriptOutcome> outcomes;
    int exit = 0;
    for (const auto& path : o.scripts) {
        outcomes.push_back(RunOne(so, o, path));
        const ScriptOutcome& out = outcomes.back();
        if (!out.message.empty()) err << out.message << "\n";
        if (exit == 0) exit = static_cast<int>(out.result);
    }
    if (!o.junit.empty()) {
        std::ofstream f(o.junit, std::ios::binary | std::ios::trunc);
        if (!(f << JUnitReport(outcomes))) {
            err << "skirmish run: cannot write the JUnit report " << o.junit << "\n";
            return exit ? exit : 1;
        }
    }
    return exit;
}

}  // namespace sk
