/*
 * Finds the installed file for a face and style, and reads the name a given font file carries. The
 * search lists the family through fontconfig, filters by format, width, exact name and style, then
 * picks the lowest path; the name query opens one file, installed or not. The deleters tie each
 * fontconfig object to a unique_ptr, and strings taken from a pattern belong to it, so they are
 * copied into wxString.
 */
#include "platform/fontfiles.h"

#include <wx/filefn.h>

#include <fontconfig/fontconfig.h>
// fcfreetype.h needs fontconfig.h first.
#include <fontconfig/fcfreetype.h>

#include <memory>
#include <vector>

namespace {

struct PatternDeleter
{
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter
{
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter
{
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};

wxString FromFc(const FcChar8* text)
{
    return wxString::FromUTF8(reinterpret_cast<const char*>(text));
}

// A font may list several family names, so each is tried. The exact comparison is needed because
// fontconfig ignores case when it matches families.
bool FamilyMatches(FcPattern* font, const wxString& face)
{
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    {
        if (FromFc(family) == face)
            return true;
    }
    return false;
}

// Bold with a slant gives 1 + 2 = 3, and oblique counts as italic. Weights outside both ranges,
// such as light or black, give -1, which equals no requested style. A missing property keeps its
// regular or upright default.
int StyleOf(FcPattern* font)
{
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    int style;
    if (weight >= FC_WEIGHT_BOOK && weight <= FC_WEIGHT_MEDIUM)
        style = 0;
    else if (weight >= FC_WEIGHT_DEMIBOLD && weight <= FC_WEIGHT_BOLD)
        style = 1;
    else
        return -1;
    return slant == FC_SLANT_ROMAN ? style : style + 2;
}

} // namespace

bool qmFindFontFileForStyle(const wxString& faceName, int style, wxString& path)
{
    if (faceName.empty() || style < 0 || style > 3 || !FcInit())
        return false;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(faceName.utf8_str().data()));
    // The listed patterns carry only the properties named here, so one read in the loop below must
    // be in this list.
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT, FC_SCALABLE, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return false;

    // The list comes in no particular order; take the first path in name order, so the answer is
    // the same every time.
    wxString best;
    for (int i = 0; i < fonts->nfont; ++i)
    {
        FcPattern* font = fonts->fonts[i];
        FcChar8* format = nullptr;
        FcChar8* file = nullptr;
        FcBool scalable = FcFalse;
        int width = FC_WIDTH_NORMAL;
        FcPatternGetInteger(font, FC_WIDTH, 0, &width);
        FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch)
            continue;
        const wxString formatName = FromFc(format);
        if (!scalable || width != FC_WIDTH_NORMAL || (formatName != "TrueType" && formatName != "CFF"))
            continue;
        if (!FamilyMatches(font, faceName) || StyleOf(font) != style)
            continue;
        const wxString candidate = FromFc(file);
        // Fontconfig's list may still name a file that has since been removed.
        if (!wxFileExists(candidate))
            continue;
        if (best.empty() || candidate < best)
            best = candidate;
    }
    if (best.empty())
        return false;
    // Written only on success; a failed search leaves the caller's path as it was.
    path = best;
    return true;
}

wxString qmGetFontFileFullName(const wxString& fontFile)
{
    if (fontFile.empty() || !wxFileExists(fontFile) || !FcInit())
        return wxString();
    int count = 0;
    // Index 0 asks for the first face when the file is a collection.
    std::unique_ptr<FcPattern, PatternDeleter> font(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(fontFile.fn_str().data()), 0, nullptr, &count));
    if (!font)
        return wxString();
    FcChar8* text = nullptr;
    if (FcPatternGetString(font.get(), FC_FULLNAME, 0, &text) == FcResultMatch)
        return FromFc(text);
    // Without a full name, one is built from family and style: Bold is appended, Regular is not.
    wxString name;
    if (FcPatternGetString(font.get(), FC_FAMILY, 0, &text) == FcResultMatch)
        name = FromFc(text);
    if (FcPatternGetString(font.get(), FC_STYLE, 0, &text) == FcResultMatch)
    {
        const wxString style = FromFc(text);
        if (!style.empty() && style != "Regular")
            name += " " + style;
    }
    return name;
}
