#pragma once
// What the playback controller needs of a player: one recording's graph with its transport,
// position, rate, picture adjustments and sound. The player layer's CMediaPlayer provides it;
// tests use a fake that keeps time by hand.

#include <cstdint>
#include <memory>
#include <string>

namespace vizo {

class IStreamParseControl;

class IPlaybackEngine {
 public:
  // The graph states; -1 stands for a missing graph object.
  enum State : int { kNoGraph = -1, kRunning = 0, kPaused = 1, kStopped = 2, kUnbuilt = 3 };

  virtual ~IPlaybackEngine() = default;

  virtual bool Open(const std::string& utf8Path) = 0;
  // Opens a recording whose rear picture is a file of its own, played in step with the front;
  // without rearPath, or when the rear file cannot be played, the front plays alone.
  virtual bool OpenWithRear(const std::string& utf8Path, const std::string& rearPath) {
    (void)rearPath;
    return Open(utf8Path);
  }
  virtual bool Close() = 0;
  virtual bool Play() = 0;
  virtual bool Pause() = 0;
  virtual bool Stop() = 0;
  virtual bool SeekMs(std::int64_t ms) = 0;
  // Stores the rate; the graph keeps its play state.
  virtual bool SetRate(float rate) = 0;

  virtual std::int64_t DurationMs() = 0;
  virtual std::int64_t PositionMs() = 0;
  virtual int State() const = 0;
  virtual bool HasGraphManager() const = 0;
  virtual bool AtEnd() const = 0;
  virtual int VideoStreamCount() = 0;

  virtual void SetBrightness(int channel, int offset) = 0;
  virtual void SetMirror(int channel, bool on) = 0;
  // 0 ... 100, 0 silent.
  virtual void SetVolume(int level) = 0;
  virtual void SetSourceFlag(bool on) = 0;
  virtual IStreamParseControl* RecordSource() = 0;
  // A reader of the open recording's records of its own, independent of the graph, so they can
  // be read off the window's thread while the graph plays or closes; null without a recording.
  virtual std::unique_ptr<IStreamParseControl> OpenRecordSource() = 0;
};

}  // namespace vizo
