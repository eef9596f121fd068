#pragma once
// Keeping the store files in step with the card during a scan: every recording still on the
// card gets the scan's stamp, then rows that did not get it are deleted.

#include <span>
#include <string>
#include <vector>

#include "store/StoreAccess.h"

namespace vizo {

// Stamps the rows of one recording. Does nothing when the folder has no store file.
void StampRecording(const std::string& cardFolder, const std::string& subPath, double recId, int scanStamp);

// Deletes the rows not stamped by this scan. Does nothing when the folder has no store file.
void SweepFolder(const std::string& cardFolder, const std::string& subPath, int scanStamp);

// Both for one folder in a single transaction: stamps the rows of every store key of keys
// (a recording's RecId written "%012.0f", or the key of its own a catalogue entry holds),
// then sweeps.
// Ends in the same state as the calls one by one, with one open and one commit for the file.
// A failure rolls the whole folder back (as one failing stamp would have failed them all)
// and returns false: the store file could not be stamped (locked beyond access.lockWait,
// damaged, read-only). A folder without a store file, or with a link in its place, is left
// alone and counts as done.
bool StampAndSweepFolder(const std::string& cardFolder, const std::string& subPath, std::span<const std::string> keys,
                         int scanStamp, const StoreAccess& access = {});

struct FolderStamp {
  std::string subPath;
  std::vector<std::string> keys;
};

// StampAndSweepFolder for many folders. Each folder is its own file and transaction, so
// they run side by side on a few threads: most of the time goes into waiting for the
// card to confirm each commit, and those waits overlap. Returns when all are done, with the
// sub paths of the folders that could not be stamped.
std::vector<std::string> StampAndSweepFolders(const std::string& cardFolder, std::span<const FolderStamp> folders,
                                              int scanStamp, const StoreAccess& access = {});

}  // namespace vizo
