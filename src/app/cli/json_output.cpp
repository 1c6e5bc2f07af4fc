/*
 * A command binds its flag here before the parse and hands over its finished document for printing
 * afterwards.
 */
#include "json_output.h"

#include <iostream>

void PrintJson(const Json& document) {
    // The false leaves characters beyond ASCII as UTF-8 instead of escaping them.
    std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

void AddJsonFlag(CLI::App* command, bool& json, const std::string& document) {
    command->add_flag(
        "--json", json,
        "print one JSON document on standard output instead of the text: " + document);
}
