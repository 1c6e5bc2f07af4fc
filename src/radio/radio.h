#pragma once
// The radio object. CRadio holds what every cloning program needs; C640 (c640.h) adds what is
// particular to the KV-640. The virtual operations keep the order of the radio's operation
// table; each is implemented in the folder of the subsystem that owns it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "platform/main_window.h"
#include "platform/window.h"
#include "radio/last_edit_choices.h"
#include "radio/radio_file_state.h"

struct CloneSession;     // one clone, owned by its transfer dialog (transfer/)
struct ImportEntry;      // one parsed line of a channel list (model/import_entry.h)
struct ImportRun;        // one run of stored entries, held by what stores them (model/)
struct HalfStepFlags;    // the half-kHz flags of an editor's fields (model/)
struct EditMemoryState;  // one run of the edit dialog, owned by its procedure (model/)
struct MergeOptions;     // the merge dialog's choices, kept by the program (exchange/)
struct AutoDialChoices;  // the auto-dial dialog's display choice, kept by the program (autodial/)
struct MergeRun;         // one merge and its source, owned by the merge command (exchange/)
class PrintLineList;     // the printed listing (print/)

// The program's windows, which the radio object's operations refresh and own messages with; the
// program's run opens them and fills these in.
struct AppWindows {
    platform::MainWindow* main = nullptr;
    platform::Dialog* panel = nullptr;  // the settings panel; nullptr once it is closed
};

using Khz = std::int32_t;  // frequencies and offsets in kHz; a last digit 2 or 7 implies +0.5

class CRadio {
  public:
    CRadio();
    virtual ~CRadio();
    CRadio(const CRadio&) = delete;
    CRadio& operator=(const CRadio&) = delete;

    // --- virtual operations, in table order ---
    virtual void PanelToBuffer(std::uint8_t* buffer) = 0;
    virtual void BufferToPanel(const std::uint8_t* buffer) = 0;
    virtual int ReadRadioFile(platform::Window* owner, std::uint8_t* buffer,
                              const std::string& path);
    virtual int SaveFile();
    virtual int SaveFileAs();
    virtual void OpenFile();
    virtual void NewFile();
    virtual void ResetData();
    virtual void RefreshView();
    virtual int QuerySave(platform::Window* owner);
    virtual void ReadSettings();
    virtual void LoadDefaultImage(std::uint8_t* image);
    virtual int StoreImportedChannel(const ImportEntry& entry, int firstChannel,
                                     ImportRun& run) = 0;
    virtual int BuildChannelSummary(std::uint8_t* buffer);
    virtual void FillChannelList(platform::Dialog& dialog, int selection);
    virtual int InitEditDialog(platform::Dialog& dialog, int index, EditMemoryState& state);
    virtual int ChannelCount(const std::uint8_t* buffer);
    virtual void ClearEditMark(std::uint8_t* buffer);
    virtual void ShowChannelLine(platform::Dialog& dialog, int listId, std::uint8_t* buffer,
                                 int index);
    virtual int FormatChannelLine(std::uint8_t* buffer, int index, std::string& text) = 0;
    virtual void ClearChannel(std::uint8_t* buffer, int channel);
    virtual void CopyChannel(std::uint8_t* buffer, int to, int from);
    virtual void SwapChannels(std::uint8_t* buffer, int a, int b);
    virtual void SetChannelSkip(std::uint8_t* buffer, int index, bool on);
    virtual bool IsChannelSkipped(const std::uint8_t* buffer, int index);
    virtual void SetChannelUsed(std::uint8_t* buffer, int index, bool used);
    virtual bool IsChannelUsed(const std::uint8_t* buffer, int index);
    virtual std::string ChannelLabel(const std::uint8_t* buffer, int index);
    virtual std::uint8_t* ChannelRecord(std::uint8_t* buffer, int index);
    virtual void ShowMemoryList(platform::Window* owner);
    virtual Khz StandardOffset(Khz frequency);
    virtual Khz DecodeOffset(const std::uint8_t* field);
    virtual void EncodeOffset(std::uint8_t* field, Khz value);
    virtual bool IsInBand(Khz frequency);
    // Each sets its half-kHz flag in the editor's flags given.
    virtual bool CheckFrequency(Khz frequency, HalfStepFlags& steps);
    virtual bool CheckOffsetStep(Khz offset, HalfStepFlags& steps);
    virtual int ModulationClassOf(Khz frequency);
    virtual void EditUhfCall(platform::Window* owner);
    virtual void EditVhfCall(platform::Window* owner);
    // File > Merge, on the options the program keeps; the operations after it on one merge run.
    virtual void MergeFromFile(MergeOptions& options);
    virtual void MergeChannels(const MergeRun& run, std::uint8_t* buffer);
    virtual int CountMergeSelection(MergeRun& run, platform::Dialog& dialog);
    virtual bool IsMergeCandidate(const MergeRun& run, int sourceChannel);
    virtual bool IsMergeableChannel(const MergeRun& run, int sourceChannel);
    virtual const char* MergeSourceName(const MergeRun& run, int sourceChannel);
    virtual const char* MergeSourceComment(const MergeRun& run, int sourceChannel);
    virtual const std::uint8_t* MergeSourceRecord(const MergeRun& run, int sourceChannel);
    virtual int LoadMergeSource(MergeRun& run);
    virtual int FindFreeBlock(const std::uint8_t* buffer, int& length);
    virtual int CountFreeFrom(const std::uint8_t* buffer, int start, int includeLastTen);
    virtual bool IsImportFrequencyValid(Khz frequency);
    virtual void ShowFrequency(platform::Dialog& dialog, Khz frequency, int control, int mode,
                               const HalfStepFlags& steps);
    virtual bool StepFlagsDiffer(const HalfStepFlags& steps);
    virtual void EncodeBcd(std::uint8_t* field, Khz value, int digits, int halfStepRule);
    virtual Khz DecodeBcd(const std::uint8_t* field, int digits, int halfStepRule);
    virtual Khz ParseFrequency(const std::string& text);
    virtual std::int32_t ParseFrequencyFine(const std::string& text);
    virtual int CommentSlot(int index) = 0;
    virtual int ExportChannels(const std::string& path) = 0;
    // The printed listing of RadioBuffer; nullptr after "Out of memory" was shown.
    virtual std::unique_ptr<PrintLineList> PrintChannels() = 0;
    virtual int GetDialSelection(const std::uint8_t* buffer) = 0;
    virtual void SetDialSelection(std::uint8_t* buffer, int memory) = 0;
    virtual int GetDialNumber(const std::uint8_t* buffer, int memory, std::string& text) = 0;
    virtual void SetDialNumber(std::uint8_t* buffer, int memory, const std::string& text) = 0;
    virtual int StoreDialEntry(platform::Dialog& dialog, int memory) = 0;
    virtual void EditAutoDial(AutoDialChoices& choices) = 0;
    virtual int ParseCloneData(CloneSession& session);
    virtual int QueryRadioModel(CloneSession& session, platform::Dialog& dialog);
    virtual int EditMemory(platform::Window* owner, int index);
    // The clone transfer, driven by the transfer dialog given, on the session that dialog owns;
    // question nullptr asks nothing.
    virtual int ArmTransfer(CloneSession& session, platform::Dialog& dialog);
    virtual int DisarmTransfer(CloneSession& session, platform::Dialog& dialog,
                               const char* question);
    virtual int PingRadio(CloneSession& session, platform::Dialog& dialog);
    virtual void StartRead(CloneSession& session, platform::Dialog& dialog);
    virtual int OnReadTimer(CloneSession& session, platform::Dialog& dialog);
    virtual void OnReadNotify(CloneSession& session, platform::Dialog& dialog, std::uint32_t flags);
    virtual void StartWrite(CloneSession& session, platform::Dialog& dialog) = 0;
    virtual void SendNextFrame(CloneSession& session) = 0;
    virtual void OnWriteNotify(CloneSession& session, platform::Dialog& dialog,
                               std::uint32_t flags) = 0;

    // The checks alone, for what shows no field.
    bool CheckFrequency(Khz frequency);
    bool CheckOffsetStep(Khz offset);

    // Opens a radio file by its path, as File > Open opens the file chosen in its dialog.
    void OpenFileNamed(const std::string& path);
    // The help file's topic of a window's Help button (a help context of resources/).
    void ShowHelpTopic(platform::Window& owner, int context);

    // --- accessors of the data blocks (not virtual) ---
    std::uint8_t* SpecialRecord(std::uint8_t* buffer, int index);  // nullptr for non-special
    int GetDecodeTone(int index);              // in TransferBuffer; 8 when index names nothing
    void SetDecodeTone(int index, int value);  // in TransferBuffer; ignored likewise
    std::uint8_t* ChannelComment(std::uint8_t* buffer, int index);
    void SetChannelComment(std::uint8_t* buffer, int index, const std::string& text);
    // Copies TransferBuffer into RadioBuffer and marks the data modified, but only when the two
    // differ; an edit of channels clears the edit mark first. True when it committed. Every
    // commit is a step of the undo history.
    bool CommitTransferIfChanged(bool channelsEdited);
    void BuildCloneFrames(CloneSession& session);  // the session's image into its stream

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

// The one radio object, created at start-up and freed when the program's run ends.
CRadio& theRadio();
void setTheRadio(CRadio* radio);
