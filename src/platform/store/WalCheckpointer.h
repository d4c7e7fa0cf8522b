#pragma once
// Folds the store's write-ahead log back into the database on a worker thread, so that the
// two disk syncs of a checkpoint never stall a frame of the game (on a busy disk each takes
// milliseconds, and the game commits a set every frame).
//
// The game's connection reports the log's length after each commit (LogGrew, from SQLite's
// WAL hook, on the committing thread). Past kFrames frames the worker runs passive
// checkpoints through a connection of its own, which never block the game's writes. The log
// starts again from its beginning at the first write after a checkpoint that took in every
// frame. While the game commits faster than a checkpoint syncs (a headless run), none of the
// worker's can: the frames committed meanwhile are then taken in by the game's connection at
// its next commit, a small checkpoint of a few fresh frames. While the worker runs, the game's
// connection gives its read slot back after each transaction, so that its mark does not hold
// the checkpoint back.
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
  static constexpr int kFrames = 1000;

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
  void KeepReads(bool keep);

  sqlite3* db_;
  sqlite3* game_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::atomic<bool> busy_{false};
  std::atomic<int> backfilledByWorker_{0};  // the log's frames its last run took in
  // The game's thread only:
  int nextAt_ = kFrames;
  bool readsGiven_ = false;  // the game's connection gives its read slot back
};

}  // namespace stk
