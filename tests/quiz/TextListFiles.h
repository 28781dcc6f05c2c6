#pragma once

#include "ListFiles.h"

#include <map>
#include <string>
#include <utility>

/// List files held in memory; a name it does not hold is missing.
class TextListFiles : public ListFiles
{
public:
    TextListFiles() = default;
    explicit TextListFiles(const std::map<std::string, std::string> &texts)
    {
        for (const auto &[name, text] : texts)
            m_files[name].bytes = text;
    }

    void put(const std::string &fileName, ListFile file) { m_files[fileName] = std::move(file); }

    ListFile read(const std::string &fileName) override
    {
        const auto found = m_files.find(fileName);
        if (found == m_files.end()) {
            ListFile missing;
            missing.status = ListFile::Status::Missing;
            return missing;
        }
        return found->second;
    }

private:
    std::map<std::string, ListFile> m_files;
};
