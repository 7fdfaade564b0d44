#pragma once

struct RunView;
class TfrmSub5;

// The run lock: held for the life of the object, so it is released however the run ends.
namespace run {

// The main window's controls that feed a run: b1 disabled, b2 enabled, the rest disabled; on release
// the opposite, in the same order.
class MainRunLock {
  public:
    explicit MainRunLock(const RunView& main);
    ~MainRunLock();
    MainRunLock(const MainRunLock&) = delete;
    MainRunLock& operator=(const MainRunLock&) = delete;

  private:
    void Apply(bool running);
    const RunView& main_;
};

// The status labels of a run: "実行中" and the step's labels empty while it works, all empty after it.
class RunStatusLabels {
  public:
    explicit RunStatusLabels(const RunView& main);
    ~RunStatusLabels();
    RunStatusLabels(const RunStatusLabels&) = delete;
    RunStatusLabels& operator=(const RunStatusLabels&) = delete;

  private:
    void Clear();
    const RunView& main_;
};

// The automatic mode's part: flgAutoRun set and the schedule window's editing controls disabled.
class ScheduleRunLock {
  public:
    explicit ScheduleRunLock(TfrmSub5& schedule);
    ~ScheduleRunLock();
    ScheduleRunLock(const ScheduleRunLock&) = delete;
    ScheduleRunLock& operator=(const ScheduleRunLock&) = delete;

  private:
    TfrmSub5& schedule_;
};

} // namespace run
