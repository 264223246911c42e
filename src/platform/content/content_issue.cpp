/*
 * Formats content problems, separates errors from warnings, and reduces a raw list to one entry
 * per cause. Issues marked as uses carry no news themselves: consolidation turns them into the
 * "used by" list of the problems sharing their origin. ContentError then carries a list, with its
 * formatted text as the exception message.
 */
#include "platform/content/content_issue.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace sk {

std::string ContentIssue::Format() const {
    std::ostringstream o;
    o << (file.empty() ? "<content>" : file);
    if (line > 0) o << ":" << line;
    o << ":";
    std::ostringstream loc;
    if (!jsonPath.empty()) loc << " at " << jsonPath;
    if (!objectPath.empty()) loc << " object " << objectPath;
    if (!component.empty()) loc << " component " << component;
    if (!field.empty()) loc << " field " << field;
    // With no location the file prefix is followed by the message alone, as in "a.json:3: text";
    // otherwise as in "a.json:3: at /x: text".
    o << loc.str() << (loc.str().empty() ? " " : ": ") << (warning ? "warning: " : "") << message;
    if (!usedBy.empty()) {
        o << " (used by " << usedBy.size() << (usedBy.size() == 1 ? " object: " : " objects: ");
        for (size_t k = 0; k < usedBy.size() && k < 3; ++k) o << (k ? ", " : "") << usedBy[k];
        // Five users print as the first three "and 2 more".
        if (usedBy.size() > 3) o << " and " << usedBy.size() - 3 << " more";
        o << ")";
    }
    return o.str();
}

std::vector<ContentIssue> ContentErrors(const std::vector<ContentIssue>& issues) {
    std::vector<ContentIssue> out;
    for (const auto& i : issues)
        if (!i.warning) out.push_back(i);
    return out;
}

bool HasContentErrors(const std::vector<ContentIssue>& issues) {
    return std::any_of(issues.begin(), issues.end(), [](const ContentIssue& i) { return !i.warning; });
}

std::string WithHint(const std::string& message, const std::string& hint) {
    return hint.empty() ? message : message + " (did you mean \"" + hint + "\"?)";
}

std::vector<ContentIssue> ConsolidateIssues(std::vector<ContentIssue> issues) {
    // Where each cause is used, in order of first appearance.
    std::map<std::string, std::vector<std::string>> uses;
    std::map<std::string, ContentIssue> firstUse;
    std::vector<std::string> causes;
    std::set<std::string> causesWithProblems;
    for (const auto& i : issues) {
        if (!i.use) {
            if (!i.origin.empty()) causesWithProblems.insert(i.origin);
            continue;
        }
        // A use outside any object is named by its file, and its line if known.
        std::string where =
            i.objectPath.empty() ? i.file + (i.line > 0 ? ":" + std::to_string(i.line) : "") : i.objectPath;
        if (!uses.count(i.origin)) {
            causes.push_back(i.origin);
            firstUse[i.origin] = i;
        }
        auto& list = uses[i.origin];
        if (std::find(list.begin(), list.end(), where) == list.end()) list.push_back(where);
    }
    std::vector<ContentIssue> out;
    std::set<std::string> seen;
    for (auto& i : issues) {
        if (i.use) continue;
        // The list must be filled in before Format runs below, since the formatted text, users
        // included, is what decides whether two problems are duplicates.
        if (!i.origin.empty() && uses.count(i.origin)) i.usedBy = uses[i.origin];
        if (seen.insert(i.Format()).second) out.push_back(std::move(i));
    }
    // A use whose cause has no problem of its own here (a missing file) is kept, once.
    for (const auto& c : causes) {
        // The problems inside this cause were already reported with its users.
        if (causesWithProblems.count(c)) continue;
        ContentIssue u = firstUse[c];
        u.use = false;
        auto& list = uses[c];
        // A single user is already the location of the kept issue, so a list would only repeat it.
        if (list.size() > 1) u.usedBy = list;
        if (seen.insert(u.Format()).second) out.push_back(std::move(u));
    }
    return out;
}

namespace {

std::string Summary(const std::vector<ContentIssue>& issues) {
    std::string s = std::to_string(issues.size()) + " content problem" + (issues.size() == 1 ? "" : "s");
    for (const auto& i : issues) s += "\n  " + i.Format();
    return s;
}

}  // namespace

// The base class is initialised first, so Summary reads the list before it is moved into issues_.
ContentError::ContentError(std::vector<ContentIssue> issues)
    : std::runtime_error(Summary(issues)), issues_(std::move(issues)) {}

}  // namespace sk
