/*
 * Supplies the KV-640's side of the CRadio interface, so that code holding a CRadio reference
 * reaches the model's own channel, dial and clone operations through virtual calls. Operations not
 * overridden here, such as ChannelCount, come from CRadio and work together with these:
 * PrintChannels loops up to the inherited count and has FormatChannelLine write each line.
 */
#pragma once
#include "radio/radio.h"

class C640 : public CRadio {
  public:
    /* Reads the settings through platform::host(), so the host must be ready before the object is
       made. */
    C640();
    ~C640() override;

    void PanelToBuffer(std::uint8_t* buffer) override;
    void BufferToPanel(const std::uint8_t* buffer) override;
    int StoreImportedChannel(const ImportEntry& entry, int firstChannel, ImportRun& run) override;
    /* From here to ChannelRecord the overrides replace CRadio's own versions, except
       FormatChannelLine, which has none there. */
    int BuildChannelSummary(std::uint8_t* buffer) override;
    int InitEditDialog(platform::Dialog& dialog, int index, EditMemoryState& state) override;
    void ClearEditMark(std::uint8_t* buffer) override;
    void ShowChannelLine(platform::Dialog& dialog, int listId, std::uint8_t* buffer,
                         int index) override;
    /* Returns 0 when the channel has no line to print; otherwise text holds the line. */
    int FormatChannelLine(std::uint8_t* buffer, int index, std::string& text) override;
    void SetChannelSkip(std::uint8_t* buffer, int index, bool on) override;
    bool IsChannelSkipped(const std::uint8_t* buffer, int index) override;
    void SetChannelUsed(std::uint8_t* buffer, int index, bool used) override;
    bool IsChannelUsed(const std::uint8_t* buffer, int index) override;
    std::string ChannelLabel(const std::uint8_t* buffer, int index) override;
    std::uint8_t* ChannelRecord(std::uint8_t* buffer, int index) override;
    int CommentSlot(int index) override;
    int ExportChannels(const std::string& path) override;
    /* Lists RadioBuffer, not a buffer given by the caller, who owns the result and must test it
       for nullptr. */
    std::unique_ptr<PrintLineList> PrintChannels() override;
    int GetDialSelection(const std::uint8_t* buffer) override;
    void SetDialSelection(std::uint8_t* buffer, int memory) override;
    int GetDialNumber(const std::uint8_t* buffer, int memory, std::string& text) override;
    void SetDialNumber(std::uint8_t* buffer, int memory, const std::string& text) override;
    int StoreDialEntry(platform::Dialog& dialog, int memory) override;
    void EditAutoDial(AutoDialChoices& choices) override;
    int QueryRadioModel(CloneSession& session, platform::Dialog& dialog) override;
    void StartWrite(CloneSession& session, platform::Dialog& dialog) override;
    void SendNextFrame(CloneSession& session) override;
    void OnWriteNotify(CloneSession& session, platform::Dialog& dialog,
                       std::uint32_t flags) override;
};
