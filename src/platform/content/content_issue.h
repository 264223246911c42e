#pragma once
// A problem found in content, where it lies, and how problems are gathered: the ones that stop
// a run, each cause reported once, and the error that carries them.
#include <stdexcept>
#include <string>
#include <vector>

namespace sk {

// One problem found in content, located as precisely as the reader knows.
struct ContentIssue {
    std::string file;
    int line = 0;
    std::string jsonPath;
    std::string objectPath;
    std::string component;
    std::string field;
    std::string message;
    // Root causes: the template or asset ("template \"arena/wall\"") this problem lies in, and
    // the objects that use it; a use of a broken template or asset is marked use and folds
    // into its cause, so one cause is reported once.
    std::string origin = {};
    bool use = false;
    std::vector<std::string> usedBy = {};
    // Odd but playable content: reported, and fatal only to `validate --strict`.
    bool warning = false;
    std::string Format() const;
};

// The problems that stop a run (the warnings left out).
std::vector<ContentIssue> ContentErrors(const std::vector<ContentIssue>& issues);
// Whether any of them stops a run.
bool HasContentErrors(const std::vector<ContentIssue>& issues);

// Each problem once: duplicates go, and the uses of a broken template or asset become the
// "used by" list of the problems inside it.
std::vector<ContentIssue> ConsolidateIssues(std::vector<ContentIssue> issues);

// "did you mean" appended to a message when a hint was found.
std::string WithHint(const std::string& message, const std::string& hint);

class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentIssue> issues);
    const std::vector<ContentIssue>& issues() const { return issues_; }

private:
    std::vector<ContentIssue> issues_;
};

}  // namespace sk
