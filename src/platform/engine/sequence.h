#pragma once
// Timed sequences: coroutines owned by a behaviour and resumed by the frame loop.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace sk {

class Behaviour;
struct SequenceRecord;

class Sequence {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    // Suspends at the end instead of letting the frame free itself, so the owning Sequence can
    // still read the error and destroy it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // Null until the sequence is started or awaited; a child takes its parent's record.
        SequenceRecord* record = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(handle_type::from_promise(*this)); }
        // Nothing in the body runs before the first resume, by which time the record is set and a
        // wait can use it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from free lists by size: a sequence starts with every spawn and pickup,
        // and an awaited one makes a frame of its own.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };

    Sequence() = default;
    explicit Sequence(handle_type h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            // Destroying a suspended frame also destroys its locals and any child Sequence it
            // holds.
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    handle_type handle() const { return h_; }

    // Awaiting a sequence runs it inside the caller's: the caller resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle_type h_;
};

enum class WaitKind { None, Scaled, Realtime, Frame, Until };

// The live state of one started sequence: its outermost coroutine, the innermost one
// currently waiting, and what it waits for. The world reuses the records of ended sequences,
// so a pointer to one is good only while its sequence runs.
struct SequenceRecord {
    Sequence root;
    Sequence::handle_type current;
    Behaviour* owner = nullptr;
    std::string name;
    WaitKind wait = WaitKind::None;
    double due = 0;
    long long dueFrame = 0;
    std::function<bool()> until;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    // The owner's other running sequences, in order of starting.
    SequenceRecord* ownerPrev = nullptr;
    SequenceRecord* ownerNext = nullptr;
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::handle_type h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::handle_type h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::handle_type h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    template <class F>
    explicit WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
    // A condition that already holds lets the coroutine go on without losing a frame.
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::handle_type h);
    void await_resume() const noexcept {}
};

}  // namespace sk
