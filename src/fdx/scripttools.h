// The settings of the writing program's tools that a Final Draft XML file carries besides its paragraphs:
// spell-check ignore lists, script-note kinds, smart-type lists, mores and continueds, revisions, macros,
// actors' voices, the cast, scene-number options and the window state.
//
// Only the smart-type lists are used here (the outline import takes characters and locations from them,
// the export fills them); everything else is read from a file and written back unchanged.
//
// Each class reads the element the document hands it and writes into the element the document has just
// created for it. Attributes are read when present; a sub-element is the first child of its name and, when
// missing, leaves its fields alone; repeated items are appended. Writing adds every attribute in the
// format's order, then the sub-elements.
#pragma once

#include "fdx/elementsettings.h"

class wxXmlNode;

class FDXSpellCheckIgnoreLists : public wxObject
{
public:
    ~FDXSpellCheckIgnoreLists() override = default;
    // Every "IgnoredRanges" and "IgnoredWords" child appends the texts of its children.
    void Read(const wxXmlNode* element);
    // "IgnoredRanges" with one "Range" per range, then "IgnoredWords" with one "Word" per word, both always.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXSpellCheckIgnoreLists& other) const
    {
        return IgnoredRanges == other.IgnoredRanges && IgnoredWords == other.IgnoredWords;
    }

    wxArrayString IgnoredRanges;
    wxArrayString IgnoredWords;
};

class FDXScriptNoteDefinition : public wxObject
{
public:
    ~FDXScriptNoteDefinition() override = default;
    void Read(const wxXmlNode* element);
    // Color, ID, Marker, Name.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXScriptNoteDefinition& other) const
    {
        return Color == other.Color && ID == other.ID && Name == other.Name && Marker == other.Marker;
    }

    wxString Color;
    wxString ID;
    wxString Name;
    wxString Marker;
};

class FDXScriptNoteDefinitions : public wxObject
{
public:
    ~FDXScriptNoteDefinitions() override = default;
    // "Active", then every element child, whatever its name, as one definition.
    void Read(const wxXmlNode* element);
    // "Active", then one "ScriptNoteDefinition" per definition.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXScriptNoteDefinitions& other) const
    {
        return Definitions == other.Definitions && Active == other.Active;
    }

    FDXObjectArray<FDXScriptNoteDefinition> Definitions;
    bool Active = true;
};

class FDXSmartType : public wxObject
{
public:
    ~FDXSmartType() override = default;
    // Each of the six list children appends the texts of its children. A "SceneIntros" or "TimesOfDay"
    // child also sets its separator from "Separator", and empties it when the attribute is missing.
    void Read(const wxXmlNode* element);
    // The six lists in the order Characters, Extensions, SceneIntros, Locations, TimesOfDay, Transitions.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXSmartType& other) const;

    wxArrayString Characters;
    wxArrayString Extensions;
    wxArrayString SceneIntros;
    wxArrayString Locations;
    wxArrayString TimesOfDay;
    wxArrayString Transitions;
    wxString SceneIntrosSeparator = ". ";
    wxString TimesOfDaySeparator = " - ";
};

class FDXMoresAndContinueds : public wxObject
{
public:
    ~FDXMoresAndContinueds() override = default;
    // Children "FontSpec", "DialogueBreaks" and "SceneBreaks".
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXMoresAndContinueds& other) const;

    FDXTextStyle FontSpec;
    bool AutomaticCharacterContinueds = true;
    bool BottomOfPage = true;
    wxString DialogueBottom = "(MORE)";
    wxString DialogueTop = "(CONT'D)";
    bool TopOfNext = true;
    bool ContinuedNumber = false;
    wxString SceneBottom = "(CONTINUED)";
    bool SceneBottomOfPage = false;
    wxString SceneTop = "CONTINUED:";
    bool SceneTopOfNext = false;
};

class FDXRevision : public wxObject
{
public:
    ~FDXRevision() override = default;
    void Read(const wxXmlNode* element);
    // Color, ID, Mark, Name, Style.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXRevision& other) const
    {
        return Color == other.Color && ID == other.ID && Mark == other.Mark && Style == other.Style &&
               Name == other.Name;
    }

    wxString Color;
    wxString ID;
    wxString Mark = "*";
    wxString Style;
    wxString Name;
};

class FDXRevisions : public wxObject
{
public:
    ~FDXRevisions() override = default;
    // ActiveSet, Location, RevisionMode, ShowAllMarks, ShowAllSets, then every "Revision" child.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXRevisions& other) const;

    FDXObjectArray<FDXRevision> Revisions;
    wxString ActiveSet = "1";
    double Location = 7.75;
    bool RevisionMode = false;
    bool ShowAllMarks = false;
    bool ShowAllSets = false;
};

class FDXMacro : public wxObject
{
public:
    ~FDXMacro() override = default;
    // Element, Name, Shortcut, Text, Transition; then the first "Alias" child with Confirm, MatchCase,
    // SmartReplace, Text, WordOnly and one "ActivateIn" child per element type it applies in.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXMacro& other) const;

    wxString Element;
    wxString Name;
    wxString Shortcut;
    wxString Text;
    wxString Transition;
    bool Confirm = false;
    bool MatchCase = false;
    bool SmartReplace = true;
    bool WordOnly = false;
    wxString AliasText;
    wxArrayString ActivateIn;
};

class FDXMacros : public wxObject
{
public:
    ~FDXMacros() override = default;
    // Every "Macro" child.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXMacros& other) const { return Macros == other.Macros; }

    FDXObjectArray<FDXMacro> Macros;
};

class FDXActor : public wxObject
{
public:
    ~FDXActor() override = default;
    void Read(const wxXmlNode* element);
    // MacVoice, WinVoice, Name, Pitch, Speed.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXActor& other) const
    {
        return Name == other.Name && MacVoice == other.MacVoice && WinVoice == other.WinVoice &&
               Pitch == other.Pitch && Speed == other.Speed;
    }

    wxString Name;
    wxString MacVoice;
    wxString WinVoice;
    wxString Pitch;
    wxString Speed;
};

class FDXActors : public wxObject
{
public:
    ~FDXActors() override = default;
    // Every "Actor" child.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXActors& other) const { return Actors == other.Actors; }

    FDXObjectArray<FDXActor> Actors;
};

class FDXCastMember : public wxObject
{
public:
    ~FDXCastMember() override = default;
    void Read(const wxXmlNode* element);
    // Actor and Character, each only when not empty.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXCastMember& other) const { return Actor == other.Actor && Character == other.Character; }

    wxString Actor;
    wxString Character;
};

class FDXCast : public wxObject
{
public:
    ~FDXCast() override = default;
    // A "Narrator" child sets the narrator and appends the "Type" of each of its "Element" children; every
    // "Member" child is one member.
    void Read(const wxXmlNode* element);
    // "Narrator" first, then one "Member" per member. The narrator's element types are not written.
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXCast& other) const
    {
        return Members == other.Members && Narrator == other.Narrator && NarratorElements == other.NarratorElements;
    }

    FDXObjectArray<FDXCastMember> Members;
    FDXCastMember Narrator;
    wxArrayString NarratorElements;
};

class FDXSceneNumberOptions : public wxObject
{
public:
    ~FDXSceneNumberOptions() override = default;
    // LeftLocation, RightLocation, ShowNumbersOnLeft, ShowNumbersOnRight, then a "FontSpec" child.
    void Read(const wxXmlNode* element);
    void Write(wxXmlNode* element) const;
    bool operator==(const FDXSceneNumberOptions& other) const;

    double LeftLocation = 0.75;
    double RightLocation = 7.38;
    bool ShowNumbersOnLeft = true;
    bool ShowNumbersOnRight = true;
    FDXTextStyle FontSpec;
};

// The editing window's state: the "WindowState", "TextState" and "SplitState" elements.
class FDXAppStateInfo : public wxObject
{
public:
    FDXAppStateInfo();
    ~FDXAppStateInfo() override = default;

    // Left, Top, Width, Height, Mode.
    void ReadWindowState(const wxXmlNode* element);
    void WriteWindowState(wxXmlNode* element) const;
    // Scaling, Selection, ShowInvisibles.
    void ReadTextState(const wxXmlNode* element);
    void WriteTextState(wxXmlNode* element) const;
    // ActivePanel, SplitMode, SplitterPosition, then the "ScriptPanel", "ScenePanel" and "CardPanel"
    // children. Reading sets each Has...Panel flag to whether its child exists; writing adds a panel only
    // when its flag is set.
    void ReadSplitState(const wxXmlNode* element);
    void WriteSplitState(wxXmlNode* element) const;

    bool operator==(const FDXAppStateInfo& other) const;

    int Left = 0;
    int Top = 0;
    int Width = 1020;
    int Height = 600;
    wxString Mode = "Normal";
    int Scaling = 100;
    wxString Selection = "0,0";
    bool ShowInvisibles = false;
    int ActivePanel = 1;
    wxString SplitMode = "None";
    int SplitterPosition = 500;
    wxString ScriptDisplayMode = "Page";
    FDXTextStyle ScriptFontSpec;
    bool HasScriptPanel = false;
    FDXTextStyle SceneFontSpec;
    bool ActionVisible = true;
    bool TitleVisible = true;
    bool SummaryVisible = true;
    bool HasScenePanel = false;
    FDXTextStyle CardFontSpec;
    int CardsAcross = 2;
    wxString CardDisplayMode = "Summary";
    bool HasCardPanel = false;
};
