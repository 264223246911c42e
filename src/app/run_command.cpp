/*
 * Runs scripts one after another, each in its own session, and turns the results into console
 * lines, an exit code and, on request, a JUnit XML report. RunScripts refuses unusable options,
 * narrows the list with ScriptPicked, then collects a ScriptOutcome per picked script from RunOne,
 * which catches standard exceptions so that one broken script does not stop the others. The
 * outcomes keep the order of the scripts and include those not run; JUnitReport builds the XML
 * from them after the last script has ended.
 */
#include "app/run_command.h"

#include <fnmatch.h>

#include <chrono>
#include <filesystem>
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

// The length of the well-formed UTF-8 sequence at s[i] (overlong forms, surrogates and code
// points past U+10FFFF are not), with its code point; 0 when there is none.
size_t Utf8Length(const std::string& s, size_t i, unsigned long& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    // The lead byte gives the length: 0xE2 means 3 bytes. ASCII and a stray continuation byte
    // (0x80 to 0xBF) give 0.
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (c >= 0xF8 || n == 0 || i + n > s.size()) return 0;
    // Keeps the lead byte's payload bits: for n = 3 the mask is 0x0F, so 0xE2 leaves 2. With 0x82
    // and 0xAC after it the loop reaches 0x20AC.
    cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n; anything lower is overlong. The
    // bytes C0 80 decode to 0, below 0x80, and are refused.
    static constexpr unsigned long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Script names and messages come from outside (file names, content, scripts): whatever bytes
// they hold, the report stays well-formed XML, each byte that is not part of a character standing as U+FFFD.
std::string XmlEscaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            unsigned long cp = 0;
            const size_t n = Utf8Length(s, i, cp);
            // A byte of no sequence stands alone; U+FFFE and U+FFFF are no XML characters.
            if (n == 0 || cp == 0xFFFE || cp == 0xFFFF) out += "\xEF\xBF\xBD";
            else out.append(s, i, n);
            // A broken sequence costs one byte only, so what follows is read afresh: 0xE2 followed
            // by 'A' gives U+FFFD and then the A.
            i += n == 0 ? 1 : n;
            continue;
        }
        ++i;
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // XML 1.0 has no place for other control characters.
                if (u < 0x20 && c != '\n' && c != '\t') out += ' ';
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

// Turns a std::exception thrown while loading or playing into a result and a message. The
// std::exception clause has to stay last: clauses are tried in order, and it would take any type
// derived from it.
ScriptOutcome RunOne(const SessionOptions& so, const RunCommandOptions& o, const std::string& path) {
    ScriptOutcome out;
    out.script = path;
    // Started before loading and read after the try block, so the time covers parsing, the
    // session's start and its teardown, for a failed script too.
    const auto start = std::chrono::steady_clock::now();
    try {
        Script script = Script::Load(path);  // a bad script stops before anything starts
        Session session(so);
        // The script's own first line, if it names one, says where it starts.
        if (const int scenes = session.world().Get<Content>().sceneCount(); script.scene >= scenes)
            throw ScriptError(path, script.sceneLine,
                              "scene " + std::to_string(script.scene) + " is not a scene: the content has " +
                                  std::to_string(scenes) + " (0 to " + std::to_string(scenes - 1) + ")");
        // A negative scene means the script names none, and the options decide.
        session.Start(script.scene >= 0 ? script.scene : o.scene);
        ScriptOptions options;
        options.strict = o.strict;
        ScriptRunner runner(session.world(), options);
        out.result = runner.Run(script, out.message);
        out.line = runner.failedLine();
    } catch (const ScriptError& e) {
        out.result = ScriptResult::BadScript;
        out.message = e.what();
        out.line = e.line();
    } catch (const ContentError& e) {
        // No line is set here or in the clauses below: it stays 0, and the report leaves the
        // attribute out.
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

// A plain pattern may sit anywhere in the file name, while a glob has to match the whole of it:
// for runs/boss_1.txt both boss and boss* match, but *boss does not.
bool ScriptPicked(const std::string& pattern, const std::string& path) {
    if (pattern.empty()) return true;
    const std::string name = std::filesystem::path(path).filename().string();
    if (pattern.find_first_of("*?[") != std::string::npos) return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    return name.find(pattern) != std::string::npos;
}

std::string JUnitReport(const std::vector<ScriptOutcome>& outcomes, const RunProperties& properties) {
    // The totals stand in attributes ahead of the test cases, so a first pass gathers them.
    int failures = 0, errors = 0, skipped = 0;
    double total = 0;
    for (const auto& o : outcomes) {
        total += o.seconds;
        // Tested first because an outcome that was not run still holds the default result Done.
        if (!o.run) ++skipped;
        else if (o.result == ScriptResult::TimedOut || o.result == ScriptResult::ExpectFailed) ++failures;
        else if (o.result != ScriptResult::Done) ++errors;
    }
    std::ostringstream x;
    x << std::fixed << std::setprecision(3);
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<testsuites tests=\"" << outcomes.size() << "\" failures=\"" << failures << "\" errors=\"" << errors
      << "\" time=\"" << total << "\">\n";
    x << "  <testsuite name=\"skirmish run\" tests=\"" << outcomes.size() << "\" failures=\"" << failures
      << "\" errors=\"" << errors << "\" skipped=\"" << skipped << "\" time=\"" << total << "\">\n";
    x << "    <properties>\n      <property name=\"seed\" value=\"" << properties.seed << "\"/>\n"
      << "      <property name=\"content\" value=\"" << XmlEscaped(properties.content) << "\"/>\n    </properties>\n";
    for (const auto& o : outcomes) {
        x << "    <testcase classname=\"skirmish.scripts\" name=\"" << XmlEscaped(o.script) << "\" time=\"" << o.seconds
          << "\" file=\"" << XmlEscaped(o.script) << "\"";
        if (o.run && o.result != ScriptResult::Done && o.line > 0) x << " line=\"" << o.line << "\"";
        if (!o.run) {
            x << ">\n      <skipped message=\"not run: --maxfail reached\"/>\n    </testcase>\n";
            continue;
        }
        if (o.result == ScriptResult::Done) {
            x << "/>\n";
            continue;
        }
        // Has to split the results as the counting pass does, or the totals would disagree with
        // the cases.
        const bool failure = o.result == ScriptResult::TimedOut || o.result == ScriptResult::ExpectFailed;
        x << ">\n      <" << (failure ? "failure" : "error") << " type=\"" << ResultName(o.result) << "\" message=\""
          << XmlEscaped(o.message) << "\">" << XmlEscaped(o.message) << "</" << (failure ? "failure" : "error")
          << ">\n    </testcase>\n";
    }
    x << "  </testsuite>\n</testsuites>\n";
    return x.str();
}

int RunScripts(const SessionOptions& so, const RunCommandOptions& o, std::ostream& out, std::ostream& err) {
    if (o.scripts.size() > 1 && !so.trace.empty()) {
        err << "skirmish run: --trace records one run; give one --script with it\n";
        return 2;
    }
    if (o.junit == "-" && so.trace == "-") {
        err << "skirmish run: --trace - and --junit - both want standard output; give one of them a FILE\n";
        return 2;
    }
    if (o.maxFail < 0) {
        err << "skirmish run: --maxfail wants a number of failed scripts from 1 up, not " << o.maxFail << "\n";
        return 2;
    }
    std::vector<std::string> picked;
    for (const auto& path : o.scripts)
        if (ScriptPicked(o.pattern, path)) picked.push_back(path);
    // Picking nothing is an error, so a mistyped pattern cannot pass for a successful run.
    if (picked.empty()) {
        err << "skirmish run: -k \"" << o.pattern << "\" matches no script's file name (of " << o.scripts.size()
            << " given)\n";
        return 2;
    }
    std::vector<ScriptOutcome> outcomes;
    int exit = 0, passed = 0, failed = 0;
    for (const auto& path : picked) {
        // The remaining scripts are still recorded, so the report lists them as skipped: with a
        // limit of 1 and three scripts, the first failing, the closing line reads 0 passed, 1
        // failed, 2 not run.
        if (o.maxFail > 0 && failed >= o.maxFail) {
            ScriptOutcome skip;
            skip.script = path;
            skip.run = false;
            outcomes.push_back(skip);
            if (!o.quiet) err << path << ": not run (--maxfail " << o.maxFail << ")\n";
            continue;
        }
        outcomes.push_back(RunOne(so, o, path));
        // The reference holds only until the next push_back, which may move the elements.
        const ScriptOutcome& one = outcomes.back();
        const bool ok = one.result == ScriptResult::Done;
        if (!one.message.empty() && (!o.quiet || !ok)) err << one.message << "\n";
        // A stream of its own keeps the number format from sticking to err.
        std::ostringstream line;
        line << one.script << ": " << (ok ? "passed" : "failed");
        if (!ok) line << ", " << ResultName(one.result);
        line << " (" << std::fixed << std::setprecision(2) << one.seconds << " s)";
        if (!o.quiet || !ok) err << line.str() << "\n";
        passed += ok;
        failed += !ok;
        // Later failures find exit already set, so the first one's code stays. This needs Done to
        // convert to 0, so that a passing script leaves exit alone.
        if (exit == 0) exit = static_cast<int>(one.result);
    }
    const size_t notRun = picked.size() - static_cast<size_t>(passed + failed);
    err << passed << " passed, " << failed << " failed";
    if (notRun > 0) err << ", " << notRun << " not run";
    err << "\n";
    const RunProperties properties{so.seed, so.content.empty() ? DefaultContentDir() : so.content};
    if (o.junit == "-") {
        out << JUnitReport(outcomes, properties) << std::flush;
    } else if (!o.junit.empty()) {
        std::ofstream f(o.junit, std::ios::binary | std::ios::trunc);
        // A file that did not open fails this test too, since its stream is already in a failed
        // state. A script's failure code outranks the 1 for the report.
        if (!(f << JUnitReport(outcomes, properties))) {
            err << "skirmish run: cannot write the JUnit report " << o.junit << "\n";
            return exit ? exit : 1;
        }
    }
    return exit;
}

}  // namespace sk
