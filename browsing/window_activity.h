#pragma once

namespace platform {
class HttpClient;
}

// What the main window is busy with while its waits let the user's handlers in: a run (from its start
// checks to its end) and a search. Both work on the window's shared clients and hit lists; a handler
// that would start either asks here first, so nothing starts inside a wait whose code does not expect it.
class WindowActivity {
  public:
    enum class Kind { Run, Search };

    // Held for the life of the object, so it is released however the activity ends.
    class Hold {
      public:
        Hold(WindowActivity& activity, Kind kind);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        WindowActivity& activity_;
        Kind kind_;
    };

    [[nodiscard]] bool Runs(Kind kind) const { return count_[Index(kind)] > 0; }
    [[nodiscard]] bool Idle() const { return !Runs(Kind::Run) && !Runs(Kind::Search); }
    // A search by the user: never inside another search, nor while a request of the client it would
    // re-create (a run's, between its page waits) waits for its answer.
    [[nodiscard]] bool SearchMayStart(const platform::HttpClient& shared) const;

  private:
    static int Index(Kind kind) { return kind == Kind::Run ? 0 : 1; }

    int count_[2] = {0, 0};
};
