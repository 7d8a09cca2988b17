/*
 * Copies the tool settings of a screenplay between wxXmlNode trees and plain fields, with a Read
 * and a Write per class that name the same attributes. Readers change only what they find, so the
 * values set at construction act as the defaults for whatever a file leaves out. Lists grow on
 * reading and are not cleared first, so an object should be read once, when fresh; a second read
 * of the same element would double its lists. The template helpers handle lists of items that have
 * their own Read and Write, while lists of plain text go through the shared text-list functions.
 */
#include "fdx/scripttools.h"

#include "foundation/text/xmlhelpers.h"

#include <wx/xml/xml.h>

namespace
{
// Appends one item per element child named itemName (any name when itemName is empty), each read from its
// own element into a fresh item with the item defaults.
template <class T>
void FDXScriptToolsReadItems(const wxXmlNode* element, const wxString& itemName, FDXObjectArray<T>& list)
{
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        // The name test is exact and case-sensitive; with an empty itemName it is skipped and each
        // element child becomes an item.
        if (!itemName.empty() && child->GetName() != itemName)
            continue;
        // Constructing the item inside the loop keeps one item's values from leaking into the
        // next: an actor without "Pitch" gets an empty pitch, not the pitch of the actor before
        // it.
        T item;
        item.Read(child);
        // The list has to hold its own copy, since the local item is destroyed at the end of this
        // pass.
        list.Add(item);
    }
}

// The new element is handed straight to the item's Write, so items appear in list order after the
// children the parent already has. An empty list adds nothing. The type T needs a const Write that
// takes a node.
template <class T>
void FDXScriptToolsWriteItems(wxXmlNode* element, const wxString& itemName, const FDXObjectArray<T>& list)
{
    for (size_t i = 0; i < list.GetCount(); ++i)
        list.Item(i).Write(FDXAddChildElement(element, wxXML_ELEMENT_NODE, itemName));
}

// Returns the new child, so that a caller can pass it on in the same expression or keep it to add
// attributes and nested children.
wxXmlNode* FDXScriptToolsAddElement(wxXmlNode* parent, const wxString& name)
{
    return FDXAddChildElement(parent, wxXML_ELEMENT_NODE, name);
}

// A panel's font spec: read from the panel's "FontSpec" child when it has one, written as one always.
void FDXScriptToolsReadPanelFont(const wxXmlNode* panel, FDXTextStyle& fontSpec)
{
    // Attributes missing from the child keep what fontSpec already holds. With the panel default
    // of Verdana at size 9, a "FontSpec" that has only Size="12" gives Verdana at 12.
    if (const wxXmlNode* font = wxFindXmlChildElement(panel, "FontSpec"))
        fontSpec.ReadAttributes(font);
}

// No base is passed, so a spec that is not default is written out in full. The element is added
// before the spec decides what to write, so a spec that counts as default leaves a "FontSpec"
// without attributes.
void FDXScriptToolsWriteFont(wxXmlNode* parent, const FDXTextStyle& fontSpec)
{
    fontSpec.WriteAttributes(FDXScriptToolsAddElement(parent, "FontSpec"));
}

// Starts from the ordinary text style and replaces just the font name and size. The
// FDXAppStateInfo constructor calls it once for each of its three panels, so each panel has an
// independent copy.
FDXTextStyle FDXScriptToolsPanelFont()
{
    FDXTextStyle font;
    font.Font = "Verdana";
    font.Size = 9;
    return font;
}
} // namespace

// ---- FDXSpellCheckIgnoreLists

void FDXSpellCheckIgnoreLists::Read(const wxXmlNode* element)
{
    // Walks the children instead of looking up the first of each name, so split lists are joined:
    // two "IgnoredWords" children with 2 and 3 words give 5 entries in document order.
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        if (child->GetName() == "IgnoredRanges")
            FDXReadTextList(child, IgnoredRanges);
        else if (child->GetName() == "IgnoredWords")
            FDXReadTextList(child, IgnoredWords);
    }
}

void FDXSpellCheckIgnoreLists::Write(wxXmlNode* element) const
{
    // The element is created before the list is looked at, so an empty list still leaves its
    // container in the file.
    FDXWriteTextList(FDXScriptToolsAddElement(element, "IgnoredRanges"), "Range", IgnoredRanges);
    FDXWriteTextList(FDXScriptToolsAddElement(element, "IgnoredWords"), "Word", IgnoredWords);
}

// ---- FDXScriptNoteDefinitions

void FDXScriptNoteDefinition::Read(const wxXmlNode* element)
{
    // The order of the reads has no effect, since each one looks up its attribute by name; the
    // order in Write below is the one that shows in the file.
    FDXReadStringAttribute(element, "Color", Color);
    FDXReadStringAttribute(element, "ID", ID);
    FDXReadStringAttribute(element, "Marker", Marker);
    FDXReadStringAttribute(element, "Name", Name);
}

void FDXScriptNoteDefinition::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "Color", Color);
    FDXAddStringAttribute(element, "ID", ID);
    FDXAddStringAttribute(element, "Marker", Marker);
    FDXAddStringAttribute(element, "Name", Name);
}

void FDXScriptNoteDefinitions::Read(const wxXmlNode* element)
{
    FDXReadBoolAttribute(element, "Active", Active);
    // The empty name turns off the name filter, so a child called something else is accepted as a
    // definition too. Write gives each of them the name "ScriptNoteDefinition", whatever it was
    // called when read.
    FDXScriptToolsReadItems(element, wxEmptyString, Definitions);
}

void FDXScriptNoteDefinitions::Write(wxXmlNode* element) const
{
    FDXAddBoolAttribute(element, "Active", Active);
    FDXScriptToolsWriteItems(element, "ScriptNoteDefinition", Definitions);
}

// ---- FDXSmartType

void FDXSmartType::Read(const wxXmlNode* element)
{
    // The children may come in any order and may repeat. Repeated lists are joined, and for the
    // two lists with a separator the last such child decides it.
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        const wxString& name = child->GetName();
        if (name == "Characters")
            FDXReadTextList(child, Characters);
        else if (name == "Extensions")
            FDXReadTextList(child, Extensions);
        else if (name == "SceneIntros")
        {
            FDXReadTextList(child, SceneIntros);
            // This assigns even when the attribute is missing, unlike the attribute readers used
            // elsewhere. A "SceneIntros" child without "Separator" therefore changes the default
            // ". " to an empty text, while a file with no "SceneIntros" child at all keeps ". ".
            SceneIntrosSeparator = child->GetAttribute("Separator", wxEmptyString);
        }
        else if (name == "Locations")
            FDXReadTextList(child, Locations);
        else if (name == "TimesOfDay")
        {
            FDXReadTextList(child, TimesOfDay);
            // Same rule as for the scene intros: the default " - " survives only when there is no
            // "TimesOfDay" child.
            TimesOfDaySeparator = child->GetAttribute("Separator", wxEmptyString);
        }
        else if (name == "Transitions")
            FDXReadTextList(child, Transitions);
    }
}

void FDXSmartType::Write(wxXmlNode* element) const
{
    FDXWriteTextList(FDXScriptToolsAddElement(element, "Characters"), "Character", Characters);
    FDXWriteTextList(FDXScriptToolsAddElement(element, "Extensions"), "Extension", Extensions);
    // The node is kept in a variable because it takes both the separator attribute and the list
    // entries.
    wxXmlNode* intros = FDXScriptToolsAddElement(element, "SceneIntros");
    FDXAddStringAttribute(intros, "Separator", SceneIntrosSeparator);
    FDXWriteTextList(intros, "SceneIntro", SceneIntros);
    FDXWriteTextList(FDXScriptToolsAddElement(element, "Locations"), "Location", Locations);
    wxXmlNode* times = FDXScriptToolsAddElement(element, "TimesOfDay");
    FDXAddStringAttribute(times, "Separator", TimesOfDaySeparator);
    FDXWriteTextList(times, "TimeOfDay", TimesOfDay);
    FDXWriteTextList(FDXScriptToolsAddElement(element, "Transitions"), "Transition", Transitions);
}

// The lists are compared entry by entry, so order and letter case count: "INT", "EXT" differs from
// "EXT", "INT". The separators count even when their lists are empty.
bool FDXSmartType::operator==(const FDXSmartType& other) const
{
    return Characters == other.Characters && Extensions == other.Extensions && SceneIntros == other.SceneIntros &&
           Locations == other.Locations && TimesOfDay == other.TimesOfDay && Transitions == other.Transitions &&
           SceneIntrosSeparator == other.SceneIntrosSeparator && TimesOfDaySeparator == other.TimesOfDaySeparator;
}

// ---- FDXMoresAndContinueds

void FDXMoresAndContinueds::Read(const wxXmlNode* element)
{
    // The three children are looked up independently, so a missing one has no effect on the other
    // two.
    if (const wxXmlNode* font = wxFindXmlChildElement(element, "FontSpec"))
        FontSpec.ReadAttributes(font);
    // Without this child the dialogue texts stay "(MORE)" and "(CONT'D)". With it, each attribute
    // is still optional: if it has only DialogueTop, DialogueBottom remains "(MORE)".
    if (const wxXmlNode* dialogue = wxFindXmlChildElement(element, "DialogueBreaks"))
    {
        FDXReadBoolAttribute(dialogue, "AutomaticCharacterContinueds", AutomaticCharacterContinueds);
        FDXReadBoolAttribute(dialogue, "BottomOfPage", BottomOfPage);
        FDXReadStringAttribute(dialogue, "DialogueBottom", DialogueBottom);
        FDXReadStringAttribute(dialogue, "DialogueTop", DialogueTop);
        FDXReadBoolAttribute(dialogue, "TopOfNext", TopOfNext);
    }
    // The scene attributes carry the "Scene" prefix in the file as well, apart from
    // ContinuedNumber, so BottomOfPage and TopOfNext always mean the dialogue pair.
    if (const wxXmlNode* scene = wxFindXmlChildElement(element, "SceneBreaks"))
    {
        FDXReadBoolAttribute(scene, "ContinuedNumber", ContinuedNumber);
        FDXReadStringAttribute(scene, "SceneBottom", SceneBottom);
        FDXReadBoolAttribute(scene, "SceneBottomOfPage", SceneBottomOfPage);
        FDXReadStringAttribute(scene, "SceneTop", SceneTop);
        FDXReadBoolAttribute(scene, "SceneTopOfNext", SceneTopOfNext);
    }
}

void FDXMoresAndContinueds::Write(wxXmlNode* element) const
{
    // All three children are written whether or not the file had them, so a document that lacked
    // "SceneBreaks" gains one filled with the current values.
    FDXScriptToolsWriteFont(element, FontSpec);
    wxXmlNode* dialogue = FDXScriptToolsAddElement(element, "DialogueBreaks");
    FDXAddBoolAttribute(dialogue, "AutomaticCharacterContinueds", AutomaticCharacterContinueds);
    FDXAddBoolAttribute(dialogue, "BottomOfPage", BottomOfPage);
    FDXAddStringAttribute(dialogue, "DialogueBottom", DialogueBottom);
    FDXAddStringAttribute(dialogue, "DialogueTop", DialogueTop);
    FDXAddBoolAttribute(dialogue, "TopOfNext", TopOfNext);
    wxXmlNode* scene = FDXScriptToolsAddElement(element, "SceneBreaks");
    FDXAddBoolAttribute(scene, "ContinuedNumber", ContinuedNumber);
    FDXAddStringAttribute(scene, "SceneBottom", SceneBottom);
    FDXAddBoolAttribute(scene, "SceneBottomOfPage", SceneBottomOfPage);
    FDXAddStringAttribute(scene, "SceneTop", SceneTop);
    FDXAddBoolAttribute(scene, "SceneTopOfNext", SceneTopOfNext);
}

bool FDXMoresAndContinueds::operator==(const FDXMoresAndContinueds& other) const
{
    return FontSpec == other.FontSpec && AutomaticCharacterContinueds == other.AutomaticCharacterContinueds &&
           BottomOfPage == other.BottomOfPage && DialogueBottom == other.DialogueBottom &&
           DialogueTop == other.DialogueTop && TopOfNext == other.TopOfNext && ContinuedNumber == other.ContinuedNumber &&
           SceneBottom == other.SceneBottom && SceneBottomOfPage == other.SceneBottomOfPage &&
           SceneTop == other.SceneTop && SceneTopOfNext == other.SceneTopOfNext;
}

// ---- FDXRevisions

void FDXRevision::Read(const wxXmlNode* element)
{
    // A revision without "Mark" keeps the default "*"; the other four texts stay empty when their
    // attributes are missing.
    FDXReadStringAttribute(element, "Color", Color);
    FDXReadStringAttribute(element, "ID", ID);
    FDXReadStringAttribute(element, "Mark", Mark);
    FDXReadStringAttribute(element, "Name", Name);
    FDXReadStringAttribute(element, "Style", Style);
}

void FDXRevision::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "Color", Color);
    FDXAddStringAttribute(element, "ID", ID);
    FDXAddStringAttribute(element, "Mark", Mark);
    FDXAddStringAttribute(element, "Name", Name);
    FDXAddStringAttribute(element, "Style", Style);
}

// Missing attributes leave the defaults: set "1", location 7.75 and the three switches off.
void FDXRevisions::Read(const wxXmlNode* element)
{
    FDXReadStringAttribute(element, "ActiveSet", ActiveSet);
    FDXReadRealAttribute(element, "Location", Location);
    FDXReadBoolAttribute(element, "RevisionMode", RevisionMode);
    FDXReadBoolAttribute(element, "ShowAllMarks", ShowAllMarks);
    FDXReadBoolAttribute(element, "ShowAllSets", ShowAllSets);
    // Only children named "Revision" are taken; any other element child is passed over.
    FDXScriptToolsReadItems(element, "Revision", Revisions);
}

void FDXRevisions::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "ActiveSet", ActiveSet);
    FDXAddRealAttribute(element, "Location", Location);
    FDXAddBoolAttribute(element, "RevisionMode", RevisionMode);
    FDXAddBoolAttribute(element, "ShowAllMarks", ShowAllMarks);
    FDXAddBoolAttribute(element, "ShowAllSets", ShowAllSets);
    FDXScriptToolsWriteItems(element, "Revision", Revisions);
}

bool FDXRevisions::operator==(const FDXRevisions& other) const
{
    // Location is compared as an exact double, without a tolerance, so even a tiny rounding
    // difference makes two objects unequal.
    return Revisions == other.Revisions && ActiveSet == other.ActiveSet && Location == other.Location &&
           RevisionMode == other.RevisionMode && ShowAllMarks == other.ShowAllMarks && ShowAllSets == other.ShowAllSets;
}

// ---- FDXMacros

void FDXMacro::Read(const wxXmlNode* element)
{
    // "Text" exists on two levels: this one is the macro's own and goes to Text, while the one on
    // the "Alias" child goes to AliasText.
    FDXReadStringAttribute(element, "Element", Element);
    FDXReadStringAttribute(element, "Name", Name);
    FDXReadStringAttribute(element, "Shortcut", Shortcut);
    FDXReadStringAttribute(element, "Text", Text);
    FDXReadStringAttribute(element, "Transition", Transition);
    // A macro without an alias keeps SmartReplace on, the other three switches off, and no element
    // types.
    const wxXmlNode* alias = wxFindXmlChildElement(element, "Alias");
    if (!alias)
        return;
    FDXReadBoolAttribute(alias, "Confirm", Confirm);
    FDXReadBoolAttribute(alias, "MatchCase", MatchCase);
    FDXReadBoolAttribute(alias, "SmartReplace", SmartReplace);
    FDXReadStringAttribute(alias, "Text", AliasText);
    FDXReadBoolAttribute(alias, "WordOnly", WordOnly);
    for (const wxXmlNode* child = FDXFirstChildElement(alias); child; child = FDXNextSiblingElement(child))
    {
        // Declared inside the loop so that it starts empty for each child. A type is added only if
        // the attribute was found and has text: children with Element="Action", no Element and
        // Element="" add just "Action".
        wxString type;
        if (child->GetName() == "ActivateIn" && FDXReadStringAttribute(child, "Element", type) && !type.empty())
            ActivateIn.Add(type);
    }
}

void FDXMacro::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "Element", Element);
    FDXAddStringAttribute(element, "Name", Name);
    FDXAddStringAttribute(element, "Shortcut", Shortcut);
    FDXAddStringAttribute(element, "Text", Text);
    FDXAddStringAttribute(element, "Transition", Transition);
    // The alias is written even when the macro was read without one; it then holds the default
    // switches and an empty text.
    wxXmlNode* alias = FDXScriptToolsAddElement(element, "Alias");
    FDXAddBoolAttribute(alias, "Confirm", Confirm);
    FDXAddBoolAttribute(alias, "MatchCase", MatchCase);
    FDXAddBoolAttribute(alias, "SmartReplace", SmartReplace);
    FDXAddStringAttribute(alias, "Text", AliasText);
    FDXAddBoolAttribute(alias, "WordOnly", WordOnly);
    // Each type gets its own "ActivateIn" child, in list order and with duplicates kept. An empty
    // list leaves the alias without children.
    for (const wxString& type : ActivateIn)
        FDXAddStringAttribute(FDXScriptToolsAddElement(alias, "ActivateIn"), "Element", type);
}

bool FDXMacro::operator==(const FDXMacro& other) const
{
    return Element == other.Element && Name == other.Name && Shortcut == other.Shortcut && Text == other.Text &&
           Transition == other.Transition && Confirm == other.Confirm && MatchCase == other.MatchCase &&
           SmartReplace == other.SmartReplace && WordOnly == other.WordOnly && AliasText == other.AliasText &&
           ActivateIn == other.ActivateIn;
}

// Macros already in the list stay in front of the ones read here.
void FDXMacros::Read(const wxXmlNode* element)
{
    FDXScriptToolsReadItems(element, "Macro", Macros);
}

void FDXMacros::Write(wxXmlNode* element) const
{
    FDXScriptToolsWriteItems(element, "Macro", Macros);
}

// ---- FDXActors

void FDXActor::Read(const wxXmlNode* element)
{
    // Pitch and Speed are kept as text and not converted to numbers, so a value goes back to the
    // file in the form in which it was read.
    FDXReadStringAttribute(element, "MacVoice", MacVoice);
    FDXReadStringAttribute(element, "WinVoice", WinVoice);
    FDXReadStringAttribute(element, "Name", Name);
    FDXReadStringAttribute(element, "Pitch", Pitch);
    FDXReadStringAttribute(element, "Speed", Speed);
}

void FDXActor::Write(wxXmlNode* element) const
{
    FDXAddStringAttribute(element, "MacVoice", MacVoice);
    FDXAddStringAttribute(element, "WinVoice", WinVoice);
    FDXAddStringAttribute(element, "Name", Name);
    FDXAddStringAttribute(element, "Pitch", Pitch);
    FDXAddStringAttribute(element, "Speed", Speed);
}

// The actors are filtered by name, so an element child other than "Actor" adds no entry.
void FDXActors::Read(const wxXmlNode* element)
{
    FDXScriptToolsReadItems(element, "Actor", Actors);
}

void FDXActors::Write(wxXmlNode* element) const
{
    FDXScriptToolsWriteItems(element, "Actor", Actors);
}

// ---- FDXCast

void FDXCastMember::Read(const wxXmlNode* element)
{
    FDXReadStringAttribute(element, "Actor", Actor);
    FDXReadStringAttribute(element, "Character", Character);
}

// Shared by members and the narrator. Leaving out empty values means that a member with a
// character but no actor is written with "Character" alone, and one with neither becomes an
// element without attributes.
void FDXCastMember::Write(wxXmlNode* element) const
{
    if (!Actor.empty())
        FDXAddStringAttribute(element, "Actor", Actor);
    if (!Character.empty())
        FDXAddStringAttribute(element, "Character", Character);
}

void FDXCast::Read(const wxXmlNode* element)
{
    for (const wxXmlNode* child = FDXFirstChildElement(element); child; child = FDXNextSiblingElement(child))
    {
        if (child->GetName() == "Narrator")
        {
            // The narrator is a single object that is read in place. If there were two "Narrator"
            // children, the attributes of the later one would win, value by value, and the element
            // types of both would be collected.
            Narrator.Read(child);
            for (const wxXmlNode* type = FDXFirstChildElement(child); type; type = FDXNextSiblingElement(type))
                if (type->GetName() == "Element")
                    NarratorElements.Add(type->GetAttribute("Type", wxEmptyString));
        }
        else if (child->GetName() == "Member")
        {
            // A fresh member per child, so that one without "Actor" does not take over the actor
            // of the member before it.
            FDXCastMember member;
            member.Read(child);
            Members.Add(member);
        }
    }
}

void FDXCast::Write(wxXmlNode* element) const
{
    // Written without a test, so a cast that has no narrator still gets a bare "Narrator" element
    // ahead of the members.
    Narrator.Write(FDXScriptToolsAddElement(element, "Narrator"));
    FDXScriptToolsWriteItems(element, "Member", Members);
}

// ---- FDXSceneNumberOptions

void FDXSceneNumberOptions::Read(const wxXmlNode* element)
{
    // Missing attributes keep the defaults, 0.75 and 7.38 for the locations and both sides shown.
    FDXReadRealAttribute(element, "LeftLocation", LeftLocation);
    FDXReadRealAttribute(element, "RightLocation", RightLocation);
    FDXReadBoolAttribute(element, "ShowNumbersOnLeft", ShowNumbersOnLeft);
    FDXReadBoolAttribute(element, "ShowNumbersOnRight", ShowNumbersOnRight);
    if (const wxXmlNode* font = wxFindXmlChildElement(element, "FontSpec"))
        FontSpec.ReadAttributes(font);
}

void FDXSceneNumberOptions::Write(wxXmlNode* element) const
{
    FDXAddRealAttribute(element, "LeftLocation", LeftLocation);
    FDXAddRealAttribute(element, "RightLocation", RightLocation);
    FDXAddBoolAttribute(element, "ShowNumbersOnLeft", ShowNumbersOnLeft);
    FDXAddBoolAttribute(element, "ShowNumbersOnRight", ShowNumbersOnRight);
    // The font child is added even if the element that was read had none; it then carries the
    // default text style.
    FDXScriptToolsWriteFont(element, FontSpec);
}

// The two locations must match exactly, since doubles are compared here without a tolerance.
bool FDXSceneNumberOptions::operator==(const FDXSceneNumberOptions& other) const
{
    return LeftLocation == other.LeftLocation && RightLocation == other.RightLocation &&
           ShowNumbersOnLeft == other.ShowNumbersOnLeft && ShowNumbersOnRight == other.ShowNumbersOnRight &&
           FontSpec == other.FontSpec;
}

// ---- FDXAppStateInfo

FDXAppStateInfo::FDXAppStateInfo()
    : ScriptFontSpec(FDXScriptToolsPanelFont()), SceneFontSpec(FDXScriptToolsPanelFont()),
      CardFontSpec(FDXScriptToolsPanelFont())
{
}

// The window, text and split readers share no fields, so they can be called in any order, and one
// that is not called leaves its part at the defaults.
void FDXAppStateInfo::ReadWindowState(const wxXmlNode* element)
{
    FDXReadIntAttribute(element, "Left", Left);
    FDXReadIntAttribute(element, "Top", Top);
    FDXReadIntAttribute(element, "Width", Width);
    FDXReadIntAttribute(element, "Height", Height);
    FDXReadStringAttribute(element, "Mode", Mode);
}

void FDXAppStateInfo::WriteWindowState(wxXmlNode* element) const
{
    FDXAddIntAttribute(element, "Left", Left);
    FDXAddIntAttribute(element, "Top", Top);
    FDXAddIntAttribute(element, "Width", Width);
    FDXAddIntAttribute(element, "Height", Height);
    FDXAddStringAttribute(element, "Mode", Mode);
}

void FDXAppStateInfo::ReadTextState(const wxXmlNode* element)
{
    FDXReadIntAttribute(element, "Scaling", Scaling);
    // The selection stays one text, such as the default "0,0"; it is not split into numbers here.
    FDXReadStringAttribute(element, "Selection", Selection);
    FDXReadBoolAttribute(element, "ShowInvisibles", ShowInvisibles);
}

void FDXAppStateInfo::WriteTextState(wxXmlNode* element) const
{
    FDXAddIntAttribute(element, "Scaling", Scaling);
    FDXAddStringAttribute(element, "Selection", Selection);
    FDXAddBoolAttribute(element, "ShowInvisibles", ShowInvisibles);
}

void FDXAppStateInfo::ReadSplitState(const wxXmlNode* element)
{
    FDXReadIntAttribute(element, "ActivePanel", ActivePanel);
    FDXReadStringAttribute(element, "SplitMode", SplitMode);
    FDXReadIntAttribute(element, "SplitterPosition", SplitterPosition);

    const wxXmlNode* script = wxFindXmlChildElement(element, "ScriptPanel");
    // The flag is set on both outcomes, so it also goes back to false when the element has no such
    // panel. The panel's other fields are not reset in that case.
    HasScriptPanel = script != nullptr;
    if (script)
    {
        // The script panel and the card panel both call this attribute "DisplayMode"; the values
        // are kept apart in ScriptDisplayMode and CardDisplayMode.
        FDXReadStringAttribute(script, "DisplayMode", ScriptDisplayMode);
        FDXScriptToolsReadPanelFont(script, ScriptFontSpec);
    }
    const wxXmlNode* scene = wxFindXmlChildElement(element, "ScenePanel");
    // The three panels are independent of each other. With a "ScriptPanel" child alone, only
    // HasScriptPanel becomes true, CardsAcross stays at 2 from construction, and WriteSplitState
    // adds that one panel again.
    HasScenePanel = scene != nullptr;
    if (scene)
    {
        FDXReadBoolAttribute(scene, "ActionVisible", ActionVisible);
        FDXReadBoolAttribute(scene, "TitleVisible", TitleVisible);
        FDXReadBoolAttribute(scene, "SummaryVisible", SummaryVisible);
        FDXScriptToolsReadPanelFont(scene, SceneFontSpec);
    }
    const wxXmlNode* cards = wxFindXmlChildElement(element, "CardPanel");
    HasCardPanel = cards != nullptr;
    if (cards)
    {
        FDXReadStringAttribute(cards, "DisplayMode", CardDisplayMode);
        FDXReadIntAttribute(cards, "CardsAcross", CardsAcross);
        FDXScriptToolsReadPanelFont(cards, CardFontSpec);
    }
}

void FDXAppStateInfo::WriteSplitState(wxXmlNode* element) const
{
    FDXAddIntAttribute(element, "ActivePanel", ActivePanel);
    FDXAddStringAttribute(element, "SplitMode", SplitMode);
    FDXAddIntAttribute(element, "SplitterPosition", SplitterPosition);
    // The flag decides, not the panel's values: code that changes ScriptDisplayMode or
    // ScriptFontSpec must also set HasScriptPanel, or the change does not reach the file. The same
    // holds for the two panels below.
    if (HasScriptPanel)
    {
        wxXmlNode* script = FDXScriptToolsAddElement(element, "ScriptPanel");
        FDXAddStringAttribute(script, "DisplayMode", ScriptDisplayMode);
        FDXScriptToolsWriteFont(script, ScriptFontSpec);
    }
    if (HasScenePanel)
    {
        wxXmlNode* scene = FDXScriptToolsAddElement(element, "ScenePanel");
        FDXAddBoolAttribute(scene, "ActionVisible", ActionVisible);
        FDXAddBoolAttribute(scene, "TitleVisible", TitleVisible);
        FDXAddBoolAttribute(scene, "SummaryVisible", SummaryVisible);
        FDXScriptToolsWriteFont(scene, SceneFontSpec);
    }
    if (HasCardPanel)
    {
        wxXmlNode* cards = FDXScriptToolsAddElement(element, "CardPanel");
        FDXAddStringAttribute(cards, "DisplayMode", CardDisplayMode);
        FDXAddIntAttribute(cards, "CardsAcross", CardsAcross);
        FDXScriptToolsWriteFont(cards, CardFontSpec);
    }
}

// Fields of a panel count even when its flag is off. Two states that both lack a card panel but
// hold 2 and 3 in CardsAcross are unequal, although they write the same elements. A new field has
// to be added here by hand, as well as to the matching Read and Write.
bool FDXAppStateInfo::operator==(const FDXAppStateInfo& other) const
{
    return Left == other.Left && Top == other.Top && Width == other.Width && Height == other.Height &&
           Mode == other.Mode && Scaling == other.Scaling && Selection == other.Selection &&
           ShowInvisibles == other.ShowInvisibles && ActivePanel == other.ActivePanel &&
           SplitMode == other.SplitMode && SplitterPosition == other.SplitterPosition &&
           ScriptDisplayMode == other.ScriptDisplayMode && ScriptFontSpec == other.ScriptFontSpec &&
           HasScriptPanel == other.HasScriptPanel && SceneFontSpec == other.SceneFontSpec &&
           ActionVisible == other.ActionVisible && TitleVisible == other.TitleVisible &&
           SummaryVisible == other.SummaryVisible && HasScenePanel == other.HasScenePanel &&
           CardFontSpec == other.CardFontSpec && CardsAcross == other.CardsAcross &&
           CardDisplayMode == other.CardDisplayMode && HasCardPanel == other.HasCardPanel;
}
