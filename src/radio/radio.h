#pragma once
// The radio object. CRadio holds what every cloning program needs; C640 (c640.h) sets what is
// particular to the KV-640. The object keeps the model's identity and the data set it is handed;
// its operations are defined in the library of the subsystem that owns each. They are plain
// members, not virtual: with one model there is nothing to dispatch, and a plain call lets the
// linker hold the floors, since a library that calls an operation of a library above it fails to
// link (a virtual call would hide it).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/window.h"
#include "radio/last_edit_choices.h"
#include "radio/radio_file_state.h"

struct DataSet;          // the two data blocks and their undo history (model/data_set.h)
struct CloneSession;     // one clone, owned by whoever runs it (transfer/)
struct ImportEntry;      // one parsed line of a channel list (model/import_entry.h)
struct ImportRun;        // one run of stored entries, held by what stores them (model/)
struct HalfStepFlags;    // the half-kHz flags of an editor's fields (model/)
struct EditMemoryState;  // one run of the edit dialog, owned by its procedure (memory/)
struct MergeOptions;     // the merge dialog's choices, kept by the program (exchange/)
struct AutoDialChoices;  // the auto-dial dialog's display choice, kept by the program (autodial/)
struct MergeRun;         // one merge and its source, owned by the merge command (exchange/)
class PrintLineList;     // the printed listing (print/)

// The settings panel's own operations, which the shell supplies (shell/settings_panel.h); the
// commands of the floors below it commit and refresh the panel through the radio's forwarding
// members, which call these.
class PanelOperations {
  public:
    virtual void PanelToBuffer(std::uint8_t* buffer) = 0;
    virtual void BufferToPanel(const std::uint8_t* buffer) = 0;

  protected:
    ~PanelOperations() = default;
};

// The program's windows, which the radio object's operations refresh and own messages with; the
// program's run opens them and fills these in.
struct AppWindows {
    platform::MainWindow* main = nullptr;
    platform::Dialog* panel = nullptr;           // the settings panel; nullptr once it is closed
    PanelOperations* panelOperations = nullptr;  // the panel's, while the program's run has one
};

using Khz = std::int32_t;  // frequencies and offsets in kHz; a last digit 2 or 7 implies +0.5

class CRadio {
  public:
    explicit CRadio(DataSet& data);
    virtual ~CRadio();
    CRadio(const CRadio&) = delete;
    CRadio& operator=(const CRadio&) = delete;

    // --- radio/ (kvradio) ---
    void ReadSettings();
    // The help file's topic of a window's Help button (a help context of resources/).
    void ShowHelpTopic(platform::Window& owner, int context);

    // --- model/ (kvmodel): the records and their coding, the frequency rules ---
    void LoadDefaultImage(std::uint8_t* image);
    int BuildChannelSummary(std::uint8_t* buffer);
    void FillChannelList(platform::Dialog& dialog, int selection);
    int ChannelCount(const std::uint8_t* buffer);
    void ClearEditMark(std::uint8_t* buffer);
    void ShowChannelLine(platform::Dialog& dialog, int listId, std::uint8_t* buffer, int index);
    // The printed listing's line of a channel; with names and modes, the channel's name and
    // AM or FM stand between the skip column and the comment.
    int FormatChannelLine(std::uint8_t* buffer, int index, std::string& text,
                          bool namesAndModes = false);
    void ClearChannel(std::uint8_t* buffer, int channel);
    void CopyChannel(std::uint8_t* buffer, int to, int from);
    void SwapChannels(std::uint8_t* buffer, int a, int b);
    void SetChannelSkip(std::uint8_t* buffer, int index, bool on);
    bool IsChannelSkipped(const std::uint8_t* buffer, int index);
    void SetChannelUsed(std::uint8_t* buffer, int index, bool used);
    bool IsChannelUsed(const std::uint8_t* buffer, int index);
    std::string ChannelLabel(const std::uint8_t* buffer, int index);
    std::uint8_t* ChannelRecord(std::uint8_t* buffer, int index);
    Khz StandardOffset(Khz frequency);
    Khz DecodeOffset(const std::uint8_t* field);
    void EncodeOffset(std::uint8_t* field, Khz value);
    bool IsInBand(Khz frequency);
    // Each sets its half-kHz flag in the editor's flags given.
    bool CheckFrequency(Khz frequency, HalfStepFlags& steps);
    bool CheckOffsetStep(Khz offset, HalfStepFlags& steps);
    // The checks alone, for what shows no field.
    bool CheckFrequency(Khz frequency);
    bool CheckOffsetStep(Khz offset);
    int ModulationClassOf(Khz frequency);
    void ShowFrequency(platform::Dialog& dialog, Khz frequency, int control, int mode,
                       const HalfStepFlags& steps);
    bool StepFlagsDiffer(const HalfStepFlags& steps);
    void EncodeBcd(std::uint8_t* field, Khz value, int digits, int halfStepRule);
    Khz DecodeBcd(const std::uint8_t* field, int digits, int halfStepRule);
    Khz ParseFrequency(const std::string& text);
    std::int32_t ParseFrequencyFine(const std::string& text);
    int CommentSlot(int index);
    // The auto-dial memories in a block's clone image.
    int GetDialSelection(const std::uint8_t* buffer);
    void SetDialSelection(std::uint8_t* buffer, int memory);
    int GetDialNumber(const std::uint8_t* buffer, int memory, std::string& text);
    void SetDialNumber(std::uint8_t* buffer, int memory, const std::string& text);
    // The accessors of the data blocks.
    std::uint8_t* SpecialRecord(std::uint8_t* buffer, int index);  // nullptr for non-special
    int GetDecodeTone(int index);              // in TransferBuffer; 8 when index names nothing
    void SetDecodeTone(int index, int value);  // in TransferBuffer; ignored likewise
    std::uint8_t* ChannelComment(std::uint8_t* buffer, int index);
    void SetChannelComment(std::uint8_t* buffer, int index, const std::string& text);
    // Copies TransferBuffer into RadioBuffer and marks the data modified, but only when the two
    // differ; an edit of channels clears the edit mark first. True when it committed. Every
    // commit is a step of the undo history.
    bool CommitTransferIfChanged(bool channelsEdited);

    // --- files/ (kvfiles): radio files and the file commands ---
    int ReadRadioFile(platform::Window* owner, std::uint8_t* buffer, const std::string& path);
    int SaveFile();
    int SaveFileAs();
    void OpenFile();
    // Opens a radio file by its path, as File > Open opens the file chosen in its dialog.
    void OpenFileNamed(const std::string& path);
    void NewFile();
    void ResetData();
    void RefreshView();
    // The main window's caption: the title and the file, "*" first while the data are unsaved.
    void ShowCaption();
    // Asks whether changed data are saved first, with a question holding the file's title (%s);
    // 0 when the user cancels or the save fails.
    int QuerySave(platform::Window* owner,
                  const char* question = "%s has been changed.\nSave file before closing?");

    // --- print/ (kvprint) ---
    // The printed listing of RadioBuffer, with each channel's name and AM or FM when asked;
    // nullptr after "Out of memory" was shown.
    std::unique_ptr<PrintLineList> PrintChannels(bool namesAndModes = false);

    // --- autodial/ (kvautodial) ---
    int StoreDialEntry(platform::Dialog& dialog, int memory);
    void EditAutoDial(AutoDialChoices& choices);

    // --- exchange/ (kvexchange): import, export and merge ---
    int StoreImportedChannel(const ImportEntry& entry, int firstChannel, ImportRun& run);
    int FindFreeBlock(const std::uint8_t* buffer, int& length);
    int CountFreeFrom(const std::uint8_t* buffer, int start, int includeLastTen);
    bool IsImportFrequencyValid(Khz frequency);
    int ExportChannels(const std::string& path);
    // File > Merge, on the options the program keeps; the operations after it on one merge run.
    void MergeFromFile(MergeOptions& options);
    void MergeChannels(const MergeRun& run, std::uint8_t* buffer);
    bool IsMergeCandidate(const MergeRun& run, int sourceChannel);
    bool IsMergeableChannel(const MergeRun& run, int sourceChannel);
    const char* MergeSourceName(const MergeRun& run, int sourceChannel);
    const char* MergeSourceComment(const MergeRun& run, int sourceChannel);
    const std::uint8_t* MergeSourceRecord(const MergeRun& run, int sourceChannel);
    int LoadMergeSource(MergeRun& run);

    // --- memory/ (kvmemory): the memory list and edit dialogs ---
    void ShowMemoryList(platform::Window* owner);
    int InitEditDialog(platform::Dialog& dialog, int index, EditMemoryState& state);
    int EditMemory(platform::Window* owner, int index);
    void EditUhfCall(platform::Window* owner);
    void EditVhfCall(platform::Window* owner);

    // --- transfer/ (kvtransfer): the clone protocol ---
    void BuildCloneFrames(CloneSession& session);  // the session's image into its stream
    int ParseCloneData(CloneSession& session);
    int QueryRadioModel(CloneSession& session);
    // The clone transfer, on the session of whoever runs it (the transfer dialog, the console's
    // driver), which holds where it stands; question nullptr asks nothing. A port that cannot
    // be armed fails the transfer.
    int ArmTransfer(CloneSession& session);
    int DisarmTransfer(CloneSession& session, const char* question);
    int PingRadio(CloneSession& session);
    void StartRead(CloneSession& session);
    int OnReadTimer(CloneSession& session);
    void OnReadNotify(CloneSession& session, std::uint32_t flags);
    void StartWrite(CloneSession& session);
    void SendNextFrame(CloneSession& session);
    void OnWriteNotify(CloneSession& session, std::uint32_t flags);

    // --- the settings panel's, defined in shell/ and handed over in windows.panelOperations;
    // without them (a console command) these do nothing ---
    void PanelToBuffer(std::uint8_t* buffer);
    void BufferToPanel(const std::uint8_t* buffer);

    // --- the data set, handed to the object by its owner ---
    DataSet& data;

    // --- the model's identity, set at construction ---
    std::string windowClassName;
    std::string title;
    std::string helpPath;
    std::string modelCode;
    std::string modelName;
    std::string settingsSection;
    std::string dataDirKey;

    // --- what the program's run changes, each in an object of its own ---
    LastEditChoices lastEdit;  // what the channel editors keep from one edit to the next
    RadioFileState file;       // the radio file the data belongs to, and whether it is saved
    AppWindows windows;        // the main window and its panel, while the program's run has them
};

// Paths and names are limited to what the fixed 128-character buffers held.
inline constexpr std::size_t kPathLength = 127;
inline constexpr std::size_t kDataDirLength = 112;
inline constexpr std::size_t kComSettingLength = 19;
