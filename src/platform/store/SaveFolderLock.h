#pragma once
// Keeps a save folder to one running game. Two games on one folder would write over each
// other's progress: the second, started with an old copy of the balances in memory, writes
// them over the first's town once that one exits.
//
// The lock is an advisory exclusive lock on the folder itself (no file of its own in it), held
// for as long as this object lives and let go by the system when the process ends, also when
// it is killed. It works on read-only folders too.
#include <string>

namespace stk {

class SaveFolderLock {
 public:
  enum class Result { Held, InUse, Unsupported };

  SaveFolderLock() = default;
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  // Takes the lock of an existing folder without waiting. InUse: another process holds it.
  // Unsupported: the folder cannot be opened or the system has no such locks (the game then
  // runs unguarded, as before). error says why for anything but Held.
  Result Take(const std::string& folder, std::string& error);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace stk
