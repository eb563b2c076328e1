#pragma once
// The test program is linked with -Wl,--wrap=open,--wrap=fsync,--wrap=rename: every call of these
// from the game's code goes through a recorder that forwards it to the real call. While a
// FileCalls lives it notes each call on a file of its folder (by file name) and can make chosen
// calls fail as a sick disk would; otherwise the calls pass untouched.
#include <map>
#include <string>
#include <vector>

namespace filecalls {

struct FileCalls {
    explicit FileCalls(std::string folder);
    ~FileCalls();
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;

    // "open prefs.txt.tmp", "fsync prefs.txt.tmp" (the file its descriptor was opened on; "." for
    // the folder itself), "rename prefs.txt.tmp prefs.txt".
    std::vector<std::string> calls;
    // File name -> errno for each open of it; a rename to a listed file fails the same way.
    std::map<std::string, int> failOpen;
    std::map<std::string, int> failRename;

    // The position of the first call from `from` on that equals `call`, or -1.
    int Find(const std::string& call, int from = 0) const;
};

}  // namespace filecalls
