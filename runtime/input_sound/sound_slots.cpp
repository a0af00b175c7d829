// Sound slots over the platform's sound service. Every checked step shows its
// own box; set-up stops at the first failure, loading goes on without the
// sound, and the release goes on past a failed close.
#include "sound_slots.h"

#include <new>
#include <string>

#include "platform/core.h"

// Plays sounds by slot number through one or two performances. InitDirectMusic creates the
// performances and then the loader; after that LoadSoundSlot gives a slot its SoundSegment, which
// loads its file through g_pLoader and plays on the performance PerformanceOf names. The slots own
// their records and the globals own the service objects, except g_pAudioPath, which only points at
// one of the performances. ReleaseDirectMusic therefore empties the slots while the performances
// still exist and deletes those last.
SoundSegment* g_SoundSlots[SOUND_SLOT_COUNT];
plat::Performance* g_pPerformance = nullptr;
#if SOUND_TWO_PERFORMANCES
plat::Performance* g_pPerformanceSE = nullptr;
#endif
plat::Loader* g_pLoader = nullptr;
plat::Performance* g_pAudioPath = nullptr;

namespace {

constexpr int PERFORMANCE_CHANNELS = 64;

void ShowError(const char* text) { plat::MessageBox(nullptr, text, "Error", plat::MB_OK); }

bool Fail(const char* text) {
    ShowError(text);
    return false;
}

// With two performances the choice was fixed when the record was constructed, so a record must be
// made after set-up; with one, the global is looked up at each call.
plat::Performance* PerformanceOf(const SoundSegment& sound) {
#if SOUND_TWO_PERFORMANCES
    return sound.m_pPerformance;
#else
    (void)sound;
    return g_pPerformance;
#endif
}

// In the variant with two performances both must exist, because a half-finished set-up could leave
// a record with a null performance.
bool PerformancesExist() {
#if SOUND_TWO_PERFORMANCES
    return g_pPerformance && g_pPerformanceSE;
#else
    return g_pPerformance != nullptr;
#endif
}

// Calls f on each performance that exists, music first.
template <class F>
void ForEachPerformance(F f) {
    // The null tests let ReleaseDirectMusic run after a set-up that stopped between the two
    // performances.
    if (g_pPerformance) f(g_pPerformance);
#if SOUND_TWO_PERFORMANCES
    if (g_pPerformanceSE) f(g_pPerformanceSE);
#endif
}

bool SlotInRange(int slot) { return slot >= 0 && slot < SOUND_SLOT_COUNT; }

}  // namespace

// ---------------------------------------------------------------- SoundSegment

SoundSegment::SoundSegment(const char* fileName, bool isMidi, bool isLoop)
    : m_fileName(fileName),
      m_isMidi(isMidi),
      m_isLoop(isLoop)
#if SOUND_TWO_PERFORMANCES
      ,
      m_pPerformance(isMidi ? g_pPerformance : g_pPerformanceSE)
#endif
{
}

// Returns at the first failed step except the length query. A failure after the file was read
// leaves m_pSegment set, so Unload still has it to release.
bool SoundSegment::Load() {
    if (!g_pLoader) return false;
    // release() takes the segment out of its owning pointer; from here on this record owns it and
    // Unload deletes it.
    m_pSegment = g_pLoader->LoadSegmentFromFile(m_fileName ? m_fileName : "").release();
    if (!m_pSegment) return Fail("セグメント作成（ファイルをロード）に失敗");
    // Only reported: the sound can do without its length, so loading goes on.
    if (!m_pSegment->GetLength(&m_length)) ShowError("セグメントの長さを取得に失敗");
    if (m_isMidi && !m_pSegment->SetStandardMidiFile())
        return Fail("スタンダードMIDIファイルの場合は、パラメータを設定するに失敗");
    if (!m_pSegment->Download(PerformanceOf(*this))) return Fail("バンドのダウンロードに失敗");
    if (m_isLoop && !m_pSegment->SetRepeats(plat::REPEAT_INFINITE)) return Fail("ループ設定に失敗");
    return true;
}

// Needs the performance alive, since the segment is unloaded from it before being deleted.
// Clearing the pointers makes a second call do nothing.
void SoundSegment::Unload() {
    if (!m_pSegment) return;
    m_pSegment->Unload(PerformanceOf(*this));
    delete m_pSegmentState;
    m_pSegmentState = nullptr;
    delete m_pSegment;
    m_pSegment = nullptr;
}

bool SoundSegment::Play() {
    plat::Performance* performance = PerformanceOf(*this);
    if (!performance) return false;
    // A looping sound replaces its performance's primary; anything else sounds over it.
    return performance->PlaySegment(m_pSegment, !m_isLoop);
}

#if SOUND_HAS_STOP_SLOT
bool SoundSegment::Stop() {
    plat::Performance* performance = PerformanceOf(*this);
    if (!performance) return false;
    return performance->StopSegment(m_pSegment);
}
#endif

// ---------------------------------------------------------------- set-up and release

bool InitDirectMusic(plat::Window* window) {
    for (SoundSegment*& slot : g_SoundSlots) slot = nullptr;

    if (!plat::AudioInitialize()) return Fail("COMの初期化に失敗");

    g_pPerformance = plat::CreatePerformance().release();
    if (!g_pPerformance) return Fail("パフォーマンスの作成に失敗");
#if SOUND_TWO_PERFORMANCES
    g_pPerformanceSE = plat::CreatePerformance().release();
    if (!g_pPerformanceSE) return Fail("パフォーマンスの作成に失敗");
#endif

    bool ok = true;
    // Once ok is false the && skips InitAudio for the next performance, so one failure gives one
    // box.
    ForEachPerformance([&](plat::Performance* p) { ok = ok && p->InitAudio(window, PERFORMANCE_CHANNELS); });
    if (!ok) return Fail("パフォーマンスの初期化に失敗");

    ForEachPerformance([&](plat::Performance* p) {
        // The last success wins: with two performances g_pAudioPath ends up as the effects one,
        // with one it equals g_pPerformance.
        if (ok && p->GetDefaultAudioPath())
            g_pAudioPath = p;
        else
            ok = false;
    });
    if (!ok) return Fail("デフォルト・オーディオパスの取得に失敗");

    ForEachPerformance([](plat::Performance* p) { p->SetMasterVolume(plat::VOLUME_FULL); });

    g_pLoader = plat::CreateLoader().release();
    if (!g_pLoader) return Fail("ローダーの作成に失敗");

    // Mended: KEPT-AND-MENDED.md [runtime-any-folder-path]
    // Any path the system allows; a buffer of 260 bytes ended every program
    // started from a folder whose path did not fit in it.
    std::string directory;
    // Read once, at set-up; a later change of the current directory is not passed on to the
    // loader.
    if (!plat::GetCurrentDirectory(&directory))
        return Fail("ローダーの初期化（検索パスをカレント・ディレクトリに設定）に失敗");
    if (!g_pLoader->SetSearchDirectory(directory)) return Fail("ローダーに検索パスを設定に失敗");
    return true;
}

void ReleaseDirectMusic() {
    // Playback is stopped first, so that no segment is unloaded and deleted below while it is
    // still sounding.
    ForEachPerformance([](plat::Performance* p) { p->Stop(); });

    for (SoundSegment*& slot : g_SoundSlots) {
        if (!slot) continue;
        slot->Unload();
        delete slot;
        slot = nullptr;
    }

    // A failed close only shows its box; the performance is deleted below all the same.
    if (g_pPerformance && !g_pPerformance->CloseDown())
        ShowError("パフォーマンスを開放g_pPerformance->CloseDown()に失敗");
#if SOUND_TWO_PERFORMANCES
    if (g_pPerformanceSE && !g_pPerformanceSE->CloseDown())
        ShowError("パフォーマンスを開放g_pPerformanceSE->CloseDown()に失敗");
#endif

    delete g_pLoader;
    g_pLoader = nullptr;
    // Cleared without a delete, because it points at a performance that is deleted under its own
    // name.
    g_pAudioPath = nullptr;
#if SOUND_TWO_PERFORMANCES
    delete g_pPerformanceSE;
    g_pPerformanceSE = nullptr;
#endif
    delete g_pPerformance;
    g_pPerformance = nullptr;

    plat::AudioUninitialize();
}

// ---------------------------------------------------------------- slots

bool LoadSoundSlot(const char* fileName, int slot, bool isMidi, bool isLoop) {
    // A record whose load failed also counts as occupying its slot, so a second call for that slot
    // does not try again; ReleaseDirectMusic is what empties it.
    if (!PerformancesExist() || !SlotInRange(slot) || g_SoundSlots[slot]) return true;
    SoundSegment* sound = new (std::nothrow) SoundSegment(fileName, isMidi, isLoop);
    if (!sound) return true;  // no memory: the slot stays empty
    g_SoundSlots[slot] = sound;
    sound->Load();  // the slot keeps its record whatever the load did
    return true;
}

void PlaySoundSlot(int slot) {
    // A bad number or an empty slot is passed over silently, and the result of Play is dropped, so
    // the caller never learns whether a sound started.
    if (SlotInRange(slot) && g_SoundSlots[slot]) g_SoundSlots[slot]->Play();
}

#if SOUND_HAS_STOP_ALL
void StopAllSounds() {
    // Stops whole performances, not slots; the records stay loaded and can be played again by
    // number.
    ForEachPerformance([](plat::Performance* p) { p->Stop(); });
}
#endif

#if SOUND_HAS_STOP_SLOT
void StopSoundSlot(int slot) {
    if (SlotInRange(slot) && g_SoundSlots[slot]) g_SoundSlots[slot]->Stop();
}
#endif

#if SOUND_HAS_MUTE
void MuteSound() {
    // Only the volume changes; no sound is stopped and no slot is touched.
    ForEachPerformance([](plat::Performance* p) { p->SetMasterVolume(plat::VOLUME_SILENT); });
}

void UnmuteSound() {
    // Returns to the full volume that set-up chose; no earlier level is remembered.
    ForEachPerformance([](plat::Performance* p) { p->SetMasterVolume(plat::VOLUME_FULL); });
}
#endif
