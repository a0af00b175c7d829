// The frame and the scenes: load, play (with its pause menu), the miss and
// clear sequences, stage select, splash, game over and ending.
#include "scenes.h"

#include "graphics.h"
#include "key_flags.h"
#include "sound_slots.h"

namespace {

constexpr int SPLASH_FRAMES = 80;
constexpr int GAMEOVER_FRAMES = 100;
constexpr int ENDING_MIN_FRAMES = 100;
constexpr int ENDING_FRAMES = 500;
constexpr int PAUSE_AFTER = 20;  // play frames before Enter may pause
constexpr int MENU_DELAY = 8;    // frames between two cursor moves
constexpr int PAUSE_DELAY = 10;
// Forty steps of 3 frames make about 120 frames, and fifty steps of 5 about 250.
constexpr int MISS_STEPS = 40;   // a step every 3 frames
constexpr int CLEAR_STEPS = 50;  // a step every 5 frames
constexpr int LAST_SELECTABLE = 24;
constexpr int SELECT_CAMERA_Y = -250;

struct SoundFile {
    const char* file;
    int slot;
    bool midi;
};
// The numbers in the music file names do not follow the theme numbers: tindra3.mid is theme 3, but
// tindra4.mid is theme 2. Go by the slot.
constexpr SoundFile kSounds[] = {
    {"data/throw.wav", SOUND_THROW, false},
    {"data/draw.wav", SOUND_DRAW, false},
    {"data/hit.wav", SOUND_HIT, false},
    {"data/jump.wav", SOUND_JUMP, false},
    {"data/tindra.mid", SOUND_MUSIC_THEME0, true},
    {"data/tindra2.mid", SOUND_MUSIC_THEME1, true},
    {"data/tindra3.mid", SOUND_MUSIC_THEME3, true},
    {"data/tindra4.mid", SOUND_MUSIC_THEME2, true},
    {"data/tindra6.mid", SOUND_MUSIC_THEME4, true},
    {"data/out.wav", SOUND_MISS, false},
    {"data/get.wav", SOUND_ITEM, false},
    {"data/voice.wav", SOUND_ENEMY_DOWN, false},
    {"data/cursor.wav", SOUND_CURSOR, false},
    {"data/click.wav", SOUND_CLICK, false},
    {"data/bound.wav", SOUND_BOUNCE, false},
    {"data/bigjump.wav", SOUND_PAD, false},
};

bool Held(int flag) { return GetInputFlag(flag) != 0; }

bool HasStoredRun(int stage) { return g_ReplayBlock.slots[stage].stored == 1; }

// Starts a game from the stage select, live or as the stage's stored run.
void StartFromSelect(int replay) {
    PlaySoundSlot(SOUND_CLICK);
    SetScene(SCENE_PLAY);
    ResetGame();
    StartStage();
    // The flag is set last, so ResetGame and StartStage still run with its old value.
    g_ReplayFlag = replay;
}

}  // namespace

void GameFrame() {
    // Input is read once, before the update, so each test within a frame sees the same keys.
    PollInput();
    // The scene is looked up once a frame. A change made during an update takes effect in the next
    // frame.
    switch (g_Scene) {
        case SCENE_LOAD: UpdateLoadScene(); break;
        case SCENE_PLAY: UpdatePlayScene(); break;
        case SCENE_SELECT: UpdateSelectScene(); break;
        case SCENE_SPLASH: UpdateSplashScene(); break;
        case SCENE_GAMEOVER: UpdateGameOverScene(); break;
        case SCENE_ENDING: UpdateEndingScene(); break;
        default: break;
    }
    // The counter also advances in a frame that changed the scene and while play is paused.
    g_SceneFrames += 1;
}

void LoadGameData() {
    for (const SoundFile& s : kSounds) LoadSoundSlot(s.file, s.slot, s.midi, s.midi);
    DefineSprites();
    ReadReplayFile();
}

// This update draws nothing; the splash picture comes with the next frame.
void UpdateLoadScene() {
    LoadGameData();
    ResetGame();
    StartStage();
    SetScene(SCENE_SPLASH);
}

void UpdatePlayScene() {
    // The delay is counted down in play as well and may go far below 0, which is why the tests ask
    // for 0 or less.
    g_PauseDelay -= 1;
    if (g_PauseMenu != 0) {
        // Each test reads the menu and the delay as the one before left them.
        if (g_PauseDelay <= 0 && Held(INPUT_ENTER) && g_PauseMenu == 1) {
            PlaySoundSlot(SOUND_CURSOR);
            // The fresh delay makes the tests below fail in this frame and keeps an Enter key that
            // is still held from opening the menu again at once.
            g_PauseDelay = PAUSE_DELAY;
            g_PauseMenu = 0;
        }
        if (g_PauseDelay <= 0 && Held(INPUT_ENTER) && g_PauseMenu == 2) {
            // Leaving for the stage select returns before the drawing, so this frame shows no new
            // picture.
            StopAllSounds();
            SetScene(SCENE_SELECT);
            return;
        }
        if (g_PauseDelay <= 0 && Held(INPUT_UP) && g_PauseMenu == 2) {
            PlaySoundSlot(SOUND_CURSOR);
            g_PauseMenu = 1;
            g_PauseDelay = MENU_DELAY;
        }
        if (g_PauseDelay <= 0 && Held(INPUT_DOWN) && g_PauseMenu == 1) {
            PlaySoundSlot(SOUND_CURSOR);
            g_PauseMenu = 2;
            g_PauseDelay = MENU_DELAY;
        }
        // While paused the world is not stepped, but the scene is still drawn with the menu over
        // it.
        RenderView(DrawPlayScene);
        return;
    }
    if (g_SceneFrames > PAUSE_AFTER && Held(INPUT_ENTER) && !Held(INPUT_BUTTON1) && !Held(INPUT_BUTTON2) &&
        !Held(INPUT_BUTTON3) && g_PauseDelay <= 0) {
        PlaySoundSlot(SOUND_CURSOR);
        g_PauseMenu = 1;
        g_PauseDelay = PAUSE_DELAY;
        RenderView(DrawPlayScene);
        return;
    }
    // The order is step, draw, finish. The drawing may itself change the scene through the miss or
    // clear sequence, and FinishPlayFrame runs after that too.
    StepPlayWorld();
    RenderView(DrawPlayScene);
    FinishPlayFrame();
}

// DrawPlayer calls this once for each drawn frame. On frames not divisible by 3 nothing advances
// and the heroine is still drawn.
bool StepMissSequence() {
    PlayerState& p = g_Player;
    if (g_SceneFrames % 3 != 0) return true;
    p.stateFrames += 1;
    if (p.stateFrames < MISS_STEPS) return true;
    // A replay returns to the splash without costing a life.
    if (g_ReplayFlag != 0) {
        StopAllSounds();
        SetScene(SCENE_SPLASH);
        return false;
    }
    // With 2 lives left the count drops to 1 and the same stage starts again; with 1 it drops to 0
    // and the game is over.
    g_Lives -= 1;
    if (g_Lives > 0) {
        StartStage();
        SetScene(SCENE_PLAY);
    } else {
        StopAllSounds();
        SetScene(SCENE_GAMEOVER);
    }
    return false;
}

bool StepClearSequence() {
    PlayerState& p = g_Player;
    if (g_SceneFrames % 5 != 0) return true;
    p.stateFrames += 1;
    if (p.stateFrames < CLEAR_STEPS) return true;
    // A replay ends here, before the record is stored and the next stage opened.
    if (g_ReplayFlag != 0) {
        StopAllSounds();
        SetScene(SCENE_SPLASH);
        return false;
    }
    // The record is stored while p.stage is still the stage just cleared.
    StoreRecord();
    p.stage += 1;
    // Stages count from 1, so a number above STAGE_COUNT means the last one was cleared. Leaving
    // here also keeps that number out of unlockedStages.
    if (p.stage > STAGE_COUNT) {
        StopAllSounds();
        SetScene(SCENE_ENDING);
        return false;
    }
    // The unlocked stage is only ever raised here, so clearing an early stage again does not lock
    // later ones.
    if (g_ReplayBlock.unlockedStages < p.stage) {
        g_ReplayBlock.unlockedStages = p.stage;
        WriteReplayFile();
    }
    StartStage();
    SetScene(SCENE_PLAY);
    return false;
}

void UpdateSelectScene() {
    PlayerState& p = g_Player;
    // The scene borrows two fields of the heroine's state: mode is the menu row (0 stage, 1 start,
    // 2 stored run) and stateFrames the delay between moves. DrawMenu reads the row from there.
    int& cursor = p.mode;
    int& delay = p.stateFrames;
    // The camera sways slowly sideways over the stage's model.
    for (int i = 0; i < 3; ++i) g_CameraTrail[i].y = 0.0f;
    g_CameraTrail[7].y = g_CameraTrail[8].y = static_cast<float>(SELECT_CAMERA_Y);
    p.y = static_cast<float>(SELECT_CAMERA_Y);
    g_CameraZ = -600.0f;
    // The camera moves 0.1 a frame, about 50 units one way in 500 frames and the same back.
    p.x += g_SceneFrames % 1000 < 500 ? 0.1f : -0.1f;

    delay -= 1;
    auto move = [&]() {
        // Setting the delay makes the remaining move tests fail, so one frame makes at most one
        // move, even with several keys held.
        delay = MENU_DELAY;
        PlaySoundSlot(SOUND_CURSOR);
    };
    if (Held(INPUT_UP) && delay <= 0 && cursor > 0) {
        cursor -= 1;
        move();
    }
    if (Held(INPUT_DOWN) && delay <= 0 && cursor == 1 && HasStoredRun(p.stage)) {
        cursor = 2;
        move();
    }
    if (Held(INPUT_DOWN) && delay <= 0 && cursor == 0) {
        cursor = 1;
        move();
    }
    // Kept on purpose: KEPT-AND-MENDED.md [tindra-select-24]
    if (Held(INPUT_RIGHT) && delay <= 0 && cursor == 0 && p.stage < g_ReplayBlock.unlockedStages &&
        p.stage < LAST_SELECTABLE) {
        p.stage += 1;
        // The stage is loaded at once because the picture is a model of its grid.
        LoadStage();
        move();
    }
    if (Held(INPUT_LEFT) && delay <= 0 && cursor == 0 && p.stage > 1) {
        p.stage -= 1;
        LoadStage();
        move();
    }
    // The picture is drawn before Enter is tested, because StartFromSelect resets the state that
    // the drawing reads.
    RenderView(DrawSelectScene);
    if (Held(INPUT_ENTER) && delay <= 0 && cursor == 2 && HasStoredRun(p.stage)) {
        StartFromSelect(1);
        return;
    }
    // Enter does nothing on row 0, where left and right choose the stage.
    if (Held(INPUT_ENTER) && delay <= 0 && cursor == 1) StartFromSelect(0);
}

void UpdateSplashScene() {
    RenderView(DrawSplashScene);
    if (g_SceneFrames >= SPLASH_FRAMES) {
        SetScene(SCENE_SELECT);
        // The game is reset and a stage started here, so that the stage select has a stage to show
        // in its next frame.
        ResetGame();
        StartStage();
    }
}

void UpdateGameOverScene() {
    RenderView(DrawGameOverScene);
    if (g_SceneFrames >= GAMEOVER_FRAMES) SetScene(SCENE_SPLASH);
}

void UpdateEndingScene() {
    RenderView(DrawEndingScene);
    // Enter is accepted from frame 100 on; without it the ending closes by itself at frame 500.
    if (g_SceneFrames >= ENDING_MIN_FRAMES && Held(INPUT_ENTER)) SetScene(SCENE_SPLASH);
    if (g_SceneFrames >= ENDING_FRAMES) SetScene(SCENE_SPLASH);
}
