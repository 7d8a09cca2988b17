// Feeds bytes as a string table's files: the settings-file form ("Table/TableName", "Strings/String%d_Name"
// and "String%d_Value") and the text form (name, separator, value per line). A table read from the
// settings form must save and load back equal.
#include "fuzzsupport.h"
#include "workfolder.h"
#include "values/stringtable.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string work = qmFuzzWorkFolder("stringtable");
    const std::string in = work + "/in.ini";
    const std::string out = work + "/out.ini";
    if (!qmFuzzWriteFile(in, data, size))
        abort();

    wxStringTable table;
    if (table.LoadFromIniFile(in))
    {
        if (!table.SaveToIniFile(out))
            abort();
        wxStringTable reread;
        if (!reread.LoadFromIniFile(out) || !reread.Equals(table) || reread.GetTableName() != table.GetTableName())
        {
            fprintf(stderr, "a string table does not load back as it was saved\n");
            abort();
        }
    }

    wxStringTable text;
    text.ImportText(in, "=", wxEmptyString);
    wxStringTable pairs;
    pairs.ImportText(in, "\n", wxEmptyString);
    return 0;
}

// Seeds: the settings form and the text form as the table writes them.
void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    const std::string work = qmFuzzWorkFolder("stringtable-seeds");
    wxStringTable table("Captions");
    table.SetValue("Title", "Chapter one");
    table.SetValue(wxString::FromUTF8("caf\xC3\xA9"), " spaced ");
    table.SetValue("empty", "");
    table.SetValue("multi", "two\nlines");
    if (table.SaveToIniFile(work + "/t.ini"))
        seeds.emplace_back("ini", qmFuzzReadFile(work + "/t.ini"));
    if (table.ExportText(work + "/t.txt", "=", wxEmptyString))
        seeds.emplace_back("text", qmFuzzReadFile(work + "/t.txt"));
    if (table.ExportText(work + "/l.txt", "\n", wxEmptyString))
        seeds.emplace_back("text-lines", qmFuzzReadFile(work + "/l.txt"));
}
