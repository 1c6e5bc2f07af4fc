#include <cstdio>
#include <fstream>
#include <iostream>

#include "commands.h"
#include "model/image_map.h"
#include "radio/radio.h"

int CmdNew(const std::string& file) {
    theRadio().ResetData();
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(RadioBuffer), sizeof RadioBuffer);
        if (!out.flush()) {
            std::remove(temporary.c_str());
            std::cerr << "Error writing file:\n" << file << '\n';
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::cerr << "Cannot create file:\n" << file << '\n';
        return 1;
    }
    return 0;
}
