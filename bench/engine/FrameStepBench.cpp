// What one frame step of the engine costs with many nodes running actions and timers.
// Run: bench_engine --benchmark_filter=FrameStep
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"

using namespace engine;

namespace {

// Every node walks back and forth forever, half of them also pulse and fade, and every tenth
// has a timer; start times are staggered so deadlines fall all over each frame.
void populate(Scene* scene, int count) {
  for (int i = 0; i < count; ++i) {
    Sprite* s = Sprite::createWithTexture(Texture2D::create(32, 32, {}));
    s->setPosition(static_cast<float>(i % 768), static_cast<float>((i / 768) % 1024));
    scene->addChild(s, i % 7);
    float leg = 0.3f + 0.001f * static_cast<float>(i % 97);
    s->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(leg, Vec2(40, 0)), DelayTime::create(0.05f),
                          MoveBy::create(leg, Vec2(-40, 0))})));
    if (i % 2 == 0)
      s->runAction(RepeatForever::create(Sequence::create(
          {EaseBackInOut::create(ScaleTo::create(0.4f, 1.2f)), ScaleTo::create(0.4f, 1.0f),
           FadeTo::create(0.2f, 128), FadeIn::create(0.2f)})));
    if (i % 10 == 0) s->schedule([](float) {}, 0.25f + 0.01f * static_cast<float>(i % 13), "tick");
  }
}

void BM_FrameStep(benchmark::State& state) {
  HeadlessHost host;
  Scene* scene = Scene::create();
  host.director().runWithScene(scene);
  populate(scene, static_cast<int>(state.range(0)));
  host.director().stepFrame(1.0 / 60.0);
  for (auto _ : state) host.director().stepFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["actions"] =
      static_cast<double>(host.director().getActionManager()->getNumberOfRunningActions());
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same match of many short timers jumped through deadline by deadline, as ludo-sim does.
void BM_StepToNextDeadline(benchmark::State& state) {
  HeadlessHost host;
  Scene* scene = Scene::create();
  host.director().runWithScene(scene);
  populate(scene, static_cast<int>(state.range(0)));
  for (auto _ : state) host.director().stepToNextDeadline();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepToNextDeadline)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
