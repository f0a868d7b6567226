// A folder of a test case's own inside the test program's scratch folder,
// and what it holds afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/headless_runner.h"

class CaseFolder {
public:
    // A fresh folder NAME in the test program's scratch folder (which goes
    // when every test has passed).
    explicit CaseFolder(const std::string& name) : dir(testOutputDirectory() + "/" + name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    const std::string& folder() const { return dir; }

    void file(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    void fifo(const std::string& name) const { ASSERT_EQ(mkfifo(path(name).c_str(), 0600), 0); }
    void subfolder(const std::string& name) const { std::filesystem::create_directory(path(name)); }
    void link(const std::string& name, const std::string& target) const {
        std::filesystem::create_symlink(target, path(name));
    }
    void hardLink(const std::string& name, const std::string& existing) const {
        std::filesystem::create_hard_link(path(existing), path(name));
    }

    // Every entry: a file by its bytes; a FIFO, a folder or a link by its kind.
    std::map<std::string, std::string> entries() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            const auto status = entry.symlink_status();
            if (std::filesystem::is_symlink(status))
                found[name] = "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
            else if (std::filesystem::is_fifo(status))
                found[name] = "<fifo>";
            else if (std::filesystem::is_directory(status))
                found[name] = "<folder>";
            else
                found[name] = readTextFile(entry.path().string());
        }
        return found;
    }

private:
    std::string dir;
};

// `text` with every DIR replaced by `folder`.
inline std::string inFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at + folder.size()))
        text.replace(at, 3, folder);
    return text;
}
