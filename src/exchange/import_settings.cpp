/*
 * Reads one line by the columns of the layout in force; both layouts share the separators in the
 * settings.
 */
#include "exchange/import_settings.h"

ImportEntry ReadImportLine(CRadio& radio, std::string_view line, const ImportSettings& settings) {
    if (settings.layout == ImportLayout::Common)
        return BuildCommonLayoutEntry(radio, line, settings.separators(), settings.commonColumns);
    return BuildImportEntry(line, {settings.separators(), settings.fieldMap});
}
