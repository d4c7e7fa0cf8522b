#pragma once
// Folds the store's write-ahead log back into the database on a worker thread, so that the
// two disk syncs of a checkpoint never stall a frame of the game (on a busy disk each takes
// milliseconds, and the game commits a set every frame).
//
// The game's connection reports the log's length after each commit (LogGrew, from SQLite's
// WAL hook, on the committing thread). Past kHandBytes of log the worker runs passive
// checkpoints through a connection of its own, which never block the game's writes. The log
// starts again from its beginning at the first write after a checkpoint that took in every
// frame. While the game commits faster than a checkpoint syncs (a headless run), none of the
// worker's can: the frames committed meanwhile are then taken in by the game's connection at
// its next commit, a small checkpoint of a few fresh frames. Should the log still reach
// kLimitBytes, the game's connection folds it back itself (after the worker's checkpoint under way,
// cut short), so the log's file never grows much past that bound.
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace stk {

class WalCheckpointer {
 public:
  // The log is handed to the worker at this length (with the store's 1 KB pages, about 1,000
  // frames: a checkpoint every 16 s of a frame's set, each with two disk syncs whose cost in
  // the kernel is mostly the same however many frames it takes in)...
  static constexpr int kHandBytes = 1024 * 1024;
  // ...and folded back by the game's own connection at this one, when the worker has not got
  // it to start again by then: a game that commits faster than a checkpoint syncs (a
  // headless run) would otherwise grow it without end (to 11 MB in half an hour).
  static constexpr int kLimitBytes = 4 * 1024 * 1024;

  // Opens the worker's connection to the database at path and starts it; nullptr when the
  // connection cannot be had (the caller keeps SQLite's own checkpoints after commits).
  // game is the connection whose log is folded back.
  static std::unique_ptr<WalCheckpointer> Start(const std::string& path, sqlite3* game);
  // Lets a checkpoint under way finish, stops the worker and closes its connection.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // On the game's thread, after a commit left the log frames long.
  void LogGrew(int frames);

 private:
  WalCheckpointer(sqlite3* own, sqlite3* game) : db_(own), game_(game) {}
  void Run();
  // On the game's thread, with the log at kLimit: folds it back on the game's connection.
  void FoldBackNow();

  sqlite3* db_;
  sqlite3* game_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<bool> hurry_{false};  // the game is past the bound: the run ends early
  bool due_ = false;
  bool stop_ = false;
  std::atomic<bool> busy_{false};
  std::atomic<int> backfilledByWorker_{0};  // the log's frames its last run took in
  // The game's thread only:
  int handFrames_ = 0;   // kHandBytes in frames of this database's page size
  int limitFrames_ = 0;  // kLimitBytes likewise
  int nextAt_ = 0;
};

}  // namespace stk
