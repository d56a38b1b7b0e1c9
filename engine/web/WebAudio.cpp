// WebAudio: see WebAudio.h. The page side keeps, in Module.ludoAudio, the context, one decoded
// buffer (or a pending decode) per file, the music's source and the playing effects by id.
#include "engine/web/WebAudio.h"

#include <emscripten.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

// The page side is JavaScript; the C++ formatter leaves it alone.
// clang-format off
EM_JS(int, ludo_audio_init, (), {
  var Ctx = (typeof window !== 'undefined') && (window.AudioContext || window.webkitAudioContext);
  if (!Ctx) return 0;
  var a = Module.ludoAudio = {
    ctx : new Ctx(),
    sounds : {},
    effects : {},
    music : null,
    musicVolume : 1,
    effectsVolume : 1,
    paused : []
  };
  a.musicGain = a.ctx.createGain();
  a.musicGain.connect(a.ctx.destination);
  // Browsers start audio only after the player has touched the page.
  var resume = function() {
    // The listeners stay installed, so a context suspended again later is resumed by the next
    // input. They run in the capture phase, ahead of the handlers on the page's elements.
    if (a.ctx.state !== 'running') a.ctx.resume();
  };
  [ 'pointerdown', 'touchstart', 'keydown' ].forEach(
      function(type) { window.addEventListener(type, resume, true); });
  // When the buffer is ready (now or after decoding), fn(buffer) runs; null when it cannot.
  a.whenReady = function(file, fn) {
    // The callback may run at once or long after the call, so callers check again inside it that
    // the sound is still wanted.
    var s = a.sounds[file];
    if (!s) return fn(null);
    if (s.buffer) return fn(s.buffer);
    if (s.failed) return fn(null);
    s.waiting.push(fn);
  };
  a.startSource = function(buffer, loop, rate, pan, gain, destination, offset) {
    // A Web Audio buffer source can be started only once, so each play, resume or replay builds a
    // new one.
    var src = a.ctx.createBufferSource();
    src.buffer = buffer;
    src.loop = !!loop;
    src.playbackRate.value = rate > 0 ? rate : 1;
    var g = a.ctx.createGain();
    g.gain.value = gain;
    var node = src;
    if (a.ctx.createStereoPanner) {
      var p = a.ctx.createStereoPanner();
      p.pan.value = Math.max(-1, Math.min(1, pan));
      node.connect(p);
      node = p;
    }
    node.connect(g);
    g.connect(destination);
    src.start(0, offset || 0);
    // Setting the start back by the offset makes currentTime - startedAt the position in the sound
    // at normal rate. Starting at offset 12 when the clock shows 50 stores 38; at 55 the position
    // is 17.
    return {src : src, gain : g, startedAt : a.ctx.currentTime - (offset || 0)};
  };
  return 1;
});

// Takes a copy of the bytes and starts decoding them.
EM_JS(void, ludo_audio_load, (const char* name, const unsigned char* data, int length), {
  var a = Module.ludoAudio, file = UTF8ToString(name);
  if (a.sounds[file]) return;
  var s = a.sounds[file] = {buffer : null, failed : false, waiting : []};
  var bytes = HEAPU8.slice(data, data + length).buffer;
  var done = function(buffer) {
    // The result is stored before the waiting callbacks run, so a nested whenReady call is
    // answered at once instead of joining a list that is already spent.
    s.buffer = buffer;
    s.failed = !buffer;
    if (!buffer) console.log('audio: cannot decode ' + file);
    var waiting = s.waiting;
    s.waiting = [];
    waiting.forEach(function(fn) { fn(buffer); });
  };
  try {
    a.ctx.decodeAudioData(
        bytes, done, function() { done(null); });
  } catch (e) {
    done(null);
  }
});

// An entry counts as known while it is decoding and also after decoding failed, so load() does not
// read the file again until it is unloaded.
EM_JS(int, ludo_audio_known, (const char* name),
      { return Module.ludoAudio.sounds[UTF8ToString(name)] ? 1 : 0; });

EM_JS(void, ludo_audio_unload, (const char* name),
      { delete Module.ludoAudio.sounds[UTF8ToString(name)]; });

// The wanted flag records that the music should sound, apart from playing, which is set only once
// a source exists. Stop and pause can therefore take effect while the file is still decoding.
EM_JS(void, ludo_music_play, (const char* name, int loop), {
  var a = Module.ludoAudio, file = UTF8ToString(name);
  if (a.music && a.music.playing) a.music.playing.src.stop();
  var music = a.music = {file : file, loop : !!loop, playing : null, wanted : true, offset : 0};
  a.whenReady(
      file, function(buffer) {
        // The comparison is by object, so a later request for the same file also makes this
        // callback stale.
        if (!buffer || a.music !== music || !music.wanted) return;
        music.playing = a.startSource(buffer, music.loop, 1, 0, 1, a.musicGain, 0);
        music.playing.src.onended = function() {
          if (a.music === music && !music.loop && music.wanted) music.wanted = false;
        };
      });
});

// how: 0 stop, 1 pause, 2 resume.
EM_JS(void, ludo_music_control, (int how), {
  var a = Module.ludoAudio, music = a.music;
  if (!music) return;
  if (how === 2) {
    // Only music that pause marked can resume. A track that ended by itself has wanted false but
    // no paused mark, so it stays ended.
    if (music.wanted || !music.paused) return;
    music.paused = false;
    music.wanted = true;
    a.whenReady(
        music.file, function(buffer) {
          if (!buffer || a.music !== music || !music.wanted) return;
          // A looping track's elapsed time can exceed its length: 75 seconds into a 30 second loop
          // resumes at 15.
          var offset = buffer.duration > 0 ? music.offset % buffer.duration : 0;
          music.playing = a.startSource(buffer, music.loop, 1, 0, 1, a.musicGain, offset);
        });
    return;
  }
  if (music.playing) {
    music.offset = a.ctx.currentTime - music.playing.startedAt;
    // Stopping a source also fires its ended event, so the handler is removed first to keep this
    // from counting as a natural end.
    music.playing.src.onended = null;
    music.playing.src.stop();
    music.playing = null;
  }
  if (how === 1 && music.wanted) music.paused = true;
  music.wanted = false;
  if (how === 0) a.music = null;
});

// Music still decoding counts as playing; paused music does not.
EM_JS(int, ludo_music_playing, (), {
  var a = Module.ludoAudio;
  return a && a.music && a.music.wanted ? 1 : 0;
});

EM_JS(void, ludo_music_volume, (float volume), {
  var a = Module.ludoAudio;
  a.musicVolume = volume;
  a.musicGain.gain.value = volume;
});

// The entry is registered before the buffer is ready, so a stop during decoding only has to delete
// it, and the callback then finds its effect gone.
EM_JS(void, ludo_effect_play,
      (unsigned id, const char* name, int loop, float pitch, float pan, float gain), {
        var a = Module.ludoAudio, file = UTF8ToString(name);
        var effect = a.effects[id] =
            {file : file, loop : !!loop, pitch : pitch, pan : pan, gain : gain, playing : null};
        a.whenReady(
            file, function(buffer) {
              if (!buffer || a.effects[id] !== effect) return;
              effect.playing = a.startSource(buffer, loop, pitch, pan, gain * a.effectsVolume,
                                             a.ctx.destination, 0);
              effect.playing.src.onended = function() {
                if (a.effects[id] === effect) delete a.effects[id];
              };
            });
      });

EM_JS(void, ludo_effect_stop, (unsigned id), {
  var a = Module.ludoAudio, effect = a.effects[id];
  if (!effect) return;
  delete a.effects[id];
  if (effect.playing) {
    effect.playing.src.onended = null;
    effect.playing.src.stop();
  }
});

// how: 0 stop all, 1 pause all (looping effects come back on resume), 2 resume.
EM_JS(void, ludo_effects_control, (int how), {
  var a = Module.ludoAudio;
  if (how === 2) {
    var paused = a.paused;
    a.paused = [];
    // The replay goes through the exported C++ function to ludo_effect_restart, which ignores an
    // id whose effect was stopped during the pause.
    paused.forEach(function(e) { _ludo_effect_replay(e.id); });
    return;
  }
  Object.keys(a.effects).forEach(function(id) {
    var effect = a.effects[id];
    // Object keys are strings, so +id turns the id back into a number for the C++ call.
    if (how === 1 && effect.loop) a.paused.push({id : +id, effect : effect});
    if (effect.playing) {
      effect.playing.src.onended = null;
      effect.playing.src.stop();
      effect.playing = null;
    }
    // A paused one-shot effect is dropped for good, while a looping one keeps its entry with
    // playing set to null, which restart requires.
    if (how === 0 || !effect.loop) delete a.effects[id];
  });
  if (how === 0) a.paused = [];
});

EM_JS(void, ludo_effects_volume, (float volume), {
  var a = Module.ludoAudio;
  a.effectsVolume = volume;
  Object.keys(a.effects).forEach(function(id) {
    var e = a.effects[id];
    // The effect's own gain is kept unscaled, so repeated changes do not compound: a gain of 0.5
    // at volume 0.4 plays at 0.2.
    if (e.playing) e.playing.gain.gain.value = e.gain * volume;
  });
});

// Unlike music, a resumed effect starts again from its beginning, with the current effects volume.
EM_JS(void, ludo_effect_restart, (unsigned id), {
  var a = Module.ludoAudio;
  var effect = a.effects[id];
  if (!effect || effect.playing) return;
  a.whenReady(
      effect.file, function(buffer) {
        if (!buffer || a.effects[id] !== effect) return;
        effect.playing = a.startSource(buffer, effect.loop, effect.pitch, effect.pan,
                                       effect.gain * a.effectsVolume, a.ctx.destination, 0);
      });
});
// clang-format on

}  // namespace

// Called by the page when paused looping effects resume.
extern "C" EMSCRIPTEN_KEEPALIVE void ludo_effect_replay(unsigned id) { ludo_effect_restart(id); }

namespace engine {
namespace web {

WebAudio::WebAudio() {
  // Without Web Audio the page object is never created, so each method checks available_, directly
  // or through load(), before it calls the page.
  available_ = ludo_audio_init() != 0;
  if (!available_) log("audio: the page has no Web Audio; sounds are silent");
}

// True means the page has the bytes or had them before, not that decoding succeeded. A file that
// fails to decode still gets an effect id but stays silent.
bool WebAudio::load(const std::string& file) {
  if (!available_ || file.empty()) return false;
  if (ludo_audio_known(file.c_str())) return true;
  const std::vector<uint8_t> bytes = Director::getInstance()->getFileUtils()->getDataFromFile(file);
  if (bytes.empty()) {
    log("audio: cannot read %s", file.c_str());
    return false;
  }
  // The page copies the bytes during this call, so the local vector may be freed on return.
  ludo_audio_load(file.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

void WebAudio::preloadBackgroundMusic(const std::string& file) { load(file); }

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
  if (load(file)) ludo_music_play(file.c_str(), loop ? 1 : 0);
}

// The release flag is ignored; the decoded buffer stays until unloadEffect is called for that
// file.
void WebAudio::stopBackgroundMusic(bool) {
  if (available_) ludo_music_control(0);
}
void WebAudio::pauseBackgroundMusic() {
  if (available_) ludo_music_control(1);
}
void WebAudio::resumeBackgroundMusic() {
  if (available_) ludo_music_control(2);
}
bool WebAudio::isBackgroundMusicPlaying() const { return available_ && ludo_music_playing(); }
void WebAudio::setBackgroundMusicVolume(float volume) {
  if (available_) ludo_music_volume(volume < 0 ? 0 : volume > 1 ? 1 : volume);
}

void WebAudio::preloadEffect(const std::string& file) { load(file); }

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
  if (!load(file)) return 0;
  const unsigned id = nextId_++;
  // 0 means that no effect was started, so the counter skips it when it wraps past the largest
  // unsigned value.
  if (nextId_ == 0) nextId_ = 1;
  ludo_effect_play(id, file.c_str(), loop ? 1 : 0, pitch, pan, gain);
  return id;
}

void WebAudio::stopEffect(unsigned id) {
  if (available_ && id) ludo_effect_stop(id);
}
void WebAudio::pauseAllEffects() {
  if (available_) ludo_effects_control(1);
}
void WebAudio::resumeAllEffects() {
  if (available_) ludo_effects_control(2);
}
void WebAudio::stopAllEffects() {
  if (available_) ludo_effects_control(0);
}
// Forgetting the entry makes the next load read and decode the file again. A source already
// playing keeps its own reference to the buffer.
void WebAudio::unloadEffect(const std::string& file) {
  if (available_) ludo_audio_unload(file.c_str());
}
void WebAudio::setEffectsVolume(float volume) {
  if (available_) ludo_effects_volume(volume < 0 ? 0 : volume > 1 ? 1 : volume);
}

}  // namespace web
}  // namespace engine
