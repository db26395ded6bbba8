// CFileHistory: the recent-files list (oldest first, newest last, no duplicates, at most a
// maximum count) and its 'FilH' archive, kept in the preference store by its owner.
#pragma once

#include "platform/MacTypes.h"
#include "platform/files/FSTypes.h"

#include <string>
#include <vector>

class CFileHistory {
public:
    // The archive: tag 'FilH', total length, record count, 16 zero bytes, then per file a
    // 32-bit length n and n bytes naming the file (its absolute path in UTF-8).
    static constexpr FourCharCode kArchiveTag = FOUR_CHAR_CODE("FilH");
    static constexpr std::size_t kArchiveHeaderSize = 28;

    explicit CFileHistory(SInt32 historyMax) : mHistoryMax(historyMax) {}
    virtual ~CFileHistory() = default;

    // Takes effect at the next AddFile; compared as unsigned, so a negative maximum keeps
    // every file.
    virtual void SetHistoryMax(SInt32 historyMax) { mHistoryMax = historyMax; }
    virtual bool IsEmpty() const { return mHistory.empty(); }
    virtual SInt32 GetHistoryCount() const { return static_cast<SInt32>(mHistory.size()); }
    virtual void GetHistory(std::vector<FSSpec>& history) const { history = mHistory; }
    // Entry index (0 the oldest); false when there is none.
    virtual bool GetHistory(SInt32 index, FSSpec& file) const;
    // Makes file the newest entry (moving it when listed) and drops the oldest entries
    // beyond the maximum.
    virtual void AddFile(const FSSpec& file);
    // Removes the first entry equal to file.
    virtual void RemoveFile(const FSSpec& file);
    // Replaces the list with the files of an archive that still exist, each taken as
    // AddFile takes it (a file listed twice once, the newest within the maximum). An empty
    // archive is
    // an empty list (noErr). A damaged archive gives paramErr (wrong tag, negative count,
    // total or record length) or eofErr (a record runs past the end), keeping the files
    // read before the damage.
    virtual OSErr UnArchive(const std::string& archive);
    // The archive of the list; files whose path cannot be made are left out.
    virtual void Archive(std::string& archive) const;

private:
    // AddFile's work, which reading an archive shares.
    void Append(const FSSpec& file);

    std::vector<FSSpec> mHistory;
    SInt32 mHistoryMax;
};
