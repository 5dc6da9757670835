#pragma once
// A file system that copies in parts (a network share, a user-space file system): each call of the
// system's copy copies at most `cap` bytes, and the calls are counted. A rewrite run under it must
// take up every copy where it stopped.

#include "core/storage/file_io.h"

#include <algorithm>

class CopyInParts {
public:
    explicit CopyInParts(qint64 cap)
    {
        fileio::setCopyHook([this, cap](qint64 size) {
            ++calls_;
            return std::min(size, cap);
        });
    }
    ~CopyInParts() { fileio::setCopyHook({}); }
    CopyInParts(const CopyInParts&) = delete;
    CopyInParts& operator=(const CopyInParts&) = delete;

    // Calls of the system's copy so far.
    int calls() const { return calls_; }

private:
    int calls_ = 0;
};
