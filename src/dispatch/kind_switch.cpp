// The switches on the kind: which routines update and paint each kind of
// object. They sit above the subsystems so that none includes another in a
// circle: every subsystem's routines are reached from here.
#include "bosses/boss_updates.h"
#include "flow/developer_build.h"
#include "flow/logo_scene.h"
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"
#include "flow/timeline_editor.h"
#include "flow/title.h"
#include "objects/effects.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/paint_dispatch.h"
#include "objects/player_side.h"
#include "objects/projected_painters.h"
#include "objects/screen_painters.h"
#include "objects/scripted_motion.h"
#include "objects/update_dispatch.h"
#include "stages/stage_updates.h"

// A kind without a case is aged and listed only.
void UpdateObjectOfKind(int slot, int kind)
{
    // Dispatches on the kind argument, not on ObjectPool[slot].kind. Every routine's return value
    // is dropped, so a -1 from a routine that has just freed its slot changes nothing here.
    switch (kind) {
    case ObjectKind::LogoScene:
        UpdateLogoScene(slot);
        break;
    case ObjectKind::TitleScreen:
        UpdateTitleScreen(slot);
        break;
    case ObjectKind::OptionsScreen:
        UpdateOptionsScreen(slot);
        break;
    case ObjectKind::TitleMenuEntry:
        UpdateTitleMenuEntry(slot);
        break;
    case ObjectKind::HorizonBackdrop:
        UpdateHorizonBackdrop(slot);
        break;
    case ObjectKind::HorizonStripFar:
        UpdateHorizonStripFar(slot);
        break;
    case ObjectKind::HorizonStripNear:
        UpdateHorizonStripNear(slot);
        break;
    case ObjectKind::ScoreWatcher:
        UpdateScoreWatcher(slot);
        break;
    case ObjectKind::ContinuePrompt:
        UpdateContinuePrompt(slot);
        break;
    case ObjectKind::GameOver:
        UpdateGameOver(slot);
        break;
    case ObjectKind::RankingDisplay:
        UpdateRankingDisplay(slot);
        break;
    case ObjectKind::NameEntry:
        UpdateNameEntry(slot);
        break;
    case ObjectKind::PauseHandler:
        UpdatePauseHandler(slot);
        break;
    case ObjectKind::BossExplosion:
        UpdateBossExplosion(slot);
        break;
    case ObjectKind::Debris:
        UpdateDebris(slot);
        break;
    // Updates the explosions that DestroyShotMine and UpdateHoppingBomb spawn half an explosion's
    // height above the destroyed object's centre.
    case ObjectKind::Explosion:
        UpdateExplosion(slot);
        break;
    // These ground-bound kinds share one routine, but GroundExplosion is painted as a projected
    // sprite while the rest of the group are painted as projected objects.
    case ObjectKind::GroundExplosion:
    case ObjectKind::GroundTargetA:
    case ObjectKind::PostObstacle:
    case ObjectKind::BarObstacle:
    case ObjectKind::BlockObstacle:
    case ObjectKind::SoftObstacleA:
    case ObjectKind::GroundTargetB:
    case ObjectKind::WallObstacle:
    case ObjectKind::SoftObstacleB:
    case ObjectKind::BonusItem:
    case ObjectKind::GroundTrail:
        UpdateGroundObject(slot);
        break;
    // CancelSpark runs as a bullet. The scripted bullet is not in this group and goes through
    // UpdateScriptedObject below.
    case ObjectKind::CancelSpark:
    case ObjectKind::EnemyBulletA:
    case ObjectKind::EnemyBulletB:
    case ObjectKind::EnemyBulletC:
    case ObjectKind::EnemyBulletD:
    case ObjectKind::EnemyBulletBlended:
    case ObjectKind::EnemyBulletE:
    case ObjectKind::AnchoredShot:
        UpdateBullet(slot);
        break;
    case ObjectKind::BonusTally:
        UpdateBonusTally(slot);
        break;
    case ObjectKind::PlayerShip:
        UpdatePlayer(slot);
        // In developer builds only, the timeline-skip key is read right after this update, as it
        // is for FlyingMount and GroundVehicle.
        if (DeveloperBuildFlag != 0) {
            ReadTimelineSkipKey(slot);
        }
        break;
    case ObjectKind::PlayerCrash:
        UpdatePlayerCrash(slot);
        break;
    case ObjectKind::DroppedItem:
        UpdateDroppedItem(slot);
        break;
    case ObjectKind::FlyingMount:
        UpdateFlyingMount(slot);
        if (DeveloperBuildFlag != 0) {
            ReadTimelineSkipKey(slot);
        }
        break;
    case ObjectKind::MountTransfer:
        UpdateMountTransfer(slot);
        break;
    case ObjectKind::ScreenFade:
        UpdateScreenFade(slot);
        break;
    case ObjectKind::NoticeCaption:
    case ObjectKind::TitleCard:
        UpdateCaption(slot);
        break;
    case ObjectKind::EpilogueText:
        UpdateEpilogueText(slot);
        break;
    case ObjectKind::GroundVehicle:
        UpdateGroundVehicle(slot);
        if (DeveloperBuildFlag != 0) {
            ReadTimelineSkipKey(slot);
        }
        break;
    case ObjectKind::StageController:
        UpdateStageController(slot);
        break;
    case ObjectKind::FlashRing:
        UpdateFlashRing(slot);
        break;
    // These kinds have no routine of their own here; UpdateScriptedObject is their whole update.
    case ObjectKind::EnemyBulletScripted:
    case ObjectKind::SmallEnemyA:
    case ObjectKind::SmallEnemyB:
    case ObjectKind::SmallEnemyC:
    case ObjectKind::SmallEnemyD:
    case ObjectKind::SmallEnemyE:
    case ObjectKind::SmallEnemyF:
    case ObjectKind::SmallEnemyG:
    case ObjectKind::SmallEnemyH:
    case ObjectKind::StaffRollFlyer:
    case ObjectKind::Boss3Pod:
    case ObjectKind::Boss5Carrier:
    case ObjectKind::Boss6Satellite:
    case ObjectKind::FollowerEnemy:
    case ObjectKind::Boss13Segment:
    case ObjectKind::Boss14Marker:
    case ObjectKind::VanishingPointSprite:
    case ObjectKind::TextCardCarrier:
        UpdateScriptedObject(slot);
        break;
    case ObjectKind::AttackNameBanner:
        UpdateAttackNameBanner(slot);
        break;
    case ObjectKind::Orbiter:
        UpdateOrbiter(slot);
        break;
    // Boss cases run the script step first and the boss's own routine second, so the boss routine
    // sees the position and script state that this frame's step left.
    case ObjectKind::Boss1:
        UpdateScriptedObject(slot);
        UpdateBoss1(slot);
        break;
    case ObjectKind::Boss2:
        UpdateScriptedObject(slot);
        UpdateBoss2(slot);
        break;
    // Unlike most boss kinds, this part gets no script step here.
    case ObjectKind::Boss2Part:
        UpdateBoss2Part(slot);
        break;
    case ObjectKind::CarrierEnemy:
        UpdateScriptedObject(slot);
        UpdateCarrierEnemy(slot);
        break;
    case ObjectKind::Boss3:
        UpdateScriptedObject(slot);
        UpdateBoss3(slot);
        break;
    case ObjectKind::FallingObject:
        UpdateFallingObject(slot);
        break;
    // The nest's own routine runs before the shared ground update. ExtendingBar and RampGate do it
    // the other way round.
    case ObjectKind::CrawlerNest:
        UpdateCrawlerNest(slot);
        UpdateGroundObject(slot);
        break;
    case ObjectKind::Crawler:
        UpdateCrawler(slot);
        break;
    case ObjectKind::Boss4FirstForm:
        UpdateScriptedObject(slot);
        UpdateBoss4FirstForm(slot);
        break;
    case ObjectKind::Boss4:
        UpdateScriptedObject(slot);
        UpdateBoss4(slot);
        break;
    // Updates the glow that DeliverEnemy adds to a plain warp-in delivery. The glow names its
    // enemy through phase (slot) and state (kind).
    case ObjectKind::PulsingAttachment:
        UpdatePulsingAttachment(slot);
        break;
    case ObjectKind::Boss5:
        UpdateScriptedObject(slot);
        UpdateBoss5(slot);
        break;
    case ObjectKind::Boss5ChainSegment:
        UpdateBoss5ChainSegment(slot);
        break;
    // The emitter's routine runs before its script step, the reverse of the order in the boss
    // cases.
    case ObjectKind::MineEmitter:
        UpdateMineEmitter(slot);
        UpdateScriptedObject(slot);
        break;
    case ObjectKind::PostRider:
        UpdateScriptedObject(slot);
        ObjectPool[slot].velX = 0;   // only the scroll moves it after its script
        ObjectPool[slot].velY = 0;
        // This runs after the velocities are cleared, so the ground update works on a rider with
        // no velocity of its own.
        UpdateGroundObject(slot);
        break;
    case ObjectKind::Boss6:
        UpdateScriptedObject(slot);
        UpdateBoss6(slot);
        break;
    case ObjectKind::Boss6FirstForm:
        UpdateScriptedObject(slot);
        UpdateBoss6FirstForm(slot);
        break;
    case ObjectKind::Boss6TetheredPod:
        UpdateBoss6TetheredPod(slot);
        break;
    // Same order as the nest: the mine's own routine first, then the ground update.
    case ObjectKind::TrackingMine:
        UpdateTrackingMine(slot);
        UpdateGroundObject(slot);
        break;
    case ObjectKind::Boss7:
        UpdateScriptedObject(slot);
        UpdateBoss7(slot);
        break;
    // Both afterimage kinds share one update but have different painters below.
    case ObjectKind::Boss7Afterimage:
    case ObjectKind::Afterimage:
        UpdateAfterimage(slot);
        break;
    // The script step runs first, then the spawner's own routine, as for the bosses.
    case ObjectKind::RepeatSpawner:
        UpdateScriptedObject(slot);
        UpdateRepeatSpawner(slot);
        break;
    case ObjectKind::Boss8:
        UpdateScriptedObject(slot);
        UpdateBoss8(slot);
        break;
    case ObjectKind::Boss8FirstForm:
        UpdateScriptedObject(slot);
        UpdateBoss8FirstForm(slot);
        break;
    // The script step runs before the spawner's own routine. A spawner that delivers this frame
    // therefore hands its enemy the script pattern, step and timer as this step left them.
    case ObjectKind::WarpInSpawner:
        UpdateScriptedObject(slot);
        UpdateWarpInSpawner(slot);
        break;
    // UpdateHoppingBomb moves the bomb itself, and only when its collisionClass is nonzero.
    case ObjectKind::HoppingBomb:
        UpdateHoppingBomb(slot);
        break;
    case ObjectKind::Boss9:
        UpdateScriptedObject(slot);
        UpdateBoss9(slot);
        break;
    case ObjectKind::Boss10:
        UpdateScriptedObject(slot);
        UpdateBoss10(slot);
        break;
    // The follower kind shares the first form's routine, script step included.
    case ObjectKind::Boss10FirstForm:
    case ObjectKind::Boss10FirstFormFollower:
        UpdateScriptedObject(slot);
        UpdateBoss10FirstForm(slot);
        break;
    case ObjectKind::Boss13:
        UpdateScriptedObject(slot);
        UpdateBoss13(slot);
        break;
    // The ground update runs first, then the bar's own routine; RampGate below keeps the same
    // order.
    case ObjectKind::ExtendingBar:
        UpdateGroundObject(slot);
        UpdateExtendingBar(slot);
        break;
    case ObjectKind::Boss11:
        UpdateScriptedObject(slot);
        UpdateBoss11(slot);
        break;
    case ObjectKind::Boss11FirstForm:
        UpdateScriptedObject(slot);
        UpdateBoss11FirstForm(slot);
        break;
    case ObjectKind::RampGate:
        UpdateGroundObject(slot);
        UpdateRampGate(slot);
        break;
    // UpdateLinkedAnimation looks its object up by slot alone, with no kind check, which lets
    // Boss12Beam below reuse it.
    case ObjectKind::LinkedAnimation:
        UpdateLinkedAnimation(slot);
        break;
    case ObjectKind::Boss12:
        UpdateScriptedObject(slot);
        UpdateBoss12(slot);
        break;
    // The linked step's result is dropped, so UpdateBoss12Beam runs in the same frame even when
    // the linked step has just turned the slot into FreeSlot.
    case ObjectKind::Boss12Beam:
        UpdateLinkedAnimation(slot);
        UpdateBoss12Beam(slot);
        break;
    // Its own routine frees it once StageNumber no longer matches the stage stored in its state
    // word.
    case ObjectKind::StageBoundEffect:
        UpdateStageBoundEffect(slot);
        break;
    // This first form and Boss14FirstForm below get no script step; only their own routines run.
    case ObjectKind::Boss12FirstForm:
        UpdateBoss12FirstForm(slot);
        break;
    case ObjectKind::Boss14:
        UpdateScriptedObject(slot);
        UpdateBoss14(slot);
        break;
    // UpdateZoomBomb does its own moving and freeing, and stops early while HitFreezeState is
    // above 1.
    case ObjectKind::ZoomBomb:
        UpdateZoomBomb(slot);
        break;
    case ObjectKind::Boss14FirstForm:
        UpdateBoss14FirstForm(slot);
        break;
    // Follows its parent through phase (slot) and state (kind), and shrinks away once that lookup
    // fails.
    case ObjectKind::AttachedEffect:
        UpdateAttachedEffect(slot);
        break;
    case ObjectKind::Boss16:
        UpdateScriptedObject(slot);
        UpdateBoss16(slot);
        break;
    case ObjectKind::Boss15:
        UpdateScriptedObject(slot);
        UpdateBoss15(slot);
        break;
    case ObjectKind::Boss17:
        UpdateScriptedObject(slot);
        UpdateBoss17(slot);
        break;
    // This first form does get a script step, unlike Boss12FirstForm and Boss14FirstForm.
    case ObjectKind::Boss15FirstForm:
        UpdateScriptedObject(slot);
        UpdateBoss15FirstForm(slot);
        break;
    // Both mine routines move and free themselves. A homing mine that is shot down or passes
    // ViewDepth is followed by a warp-in spawner, which later delivers a new HomingMine here.
    case ObjectKind::HomingMine:
        UpdateHomingMine(slot);
        break;
    case ObjectKind::BurstingMine:
        UpdateBurstingMine(slot);
        break;
    case ObjectKind::Boss18:
        UpdateScriptedObject(slot);
        UpdateBoss18(slot);
        break;
    case ObjectKind::ExpandingOrb:
        UpdateExpandingOrb(slot);
        break;
    case ObjectKind::Boss18Dropper:
        UpdateBoss18Dropper(slot);
        break;
    case ObjectKind::ArmingDebris:
        UpdateArmingDebris(slot);
        break;
    case ObjectKind::BouncingReward:
        UpdateBouncingReward(slot);
        break;
    // LaunchCutInPortrait spawns these with the character in phase and a per-axis velocity of 0, 8
    // or 24 units a frame.
    case ObjectKind::CutInPortrait:
        UpdateCutInPortrait(slot);
        break;
    case ObjectKind::GlyphBlock:
        UpdateGlyphBlock(slot);
        break;
    case ObjectKind::Boss1Part:
        UpdateScriptedObject(slot);
        UpdateBoss1Part(slot);
        break;
    case ObjectKind::GroundScroller:
        UpdateGroundScroller(slot);
        break;
    case ObjectKind::DigitalCursor:
        UpdateDigitalCursor(slot);
        break;
    case ObjectKind::AnalogCursor:
        UpdateAnalogCursor(slot);
        break;
    // UpdateAttackTimer ignores the slot and always works on the object at AttackTimerObject, so
    // each call ticks that one clock.
    case ObjectKind::AttackTimer:
        UpdateAttackTimer(slot);
        break;
    case ObjectKind::TimeRecordScreen:
        UpdateTimeRecordScreen(slot);
        break;
    case ObjectKind::SoundTest:
        UpdateSoundTest(slot);
        break;
    case ObjectKind::ReplayMenu:
        UpdateReplayMenu(slot);
        break;
    // Developer-only kinds: outside developer builds these cases do nothing, as for a kind without
    // a case. StageSelect is the exception and falls back to its plain routine.
    case ObjectKind::MusicPositionTest:
        if (DeveloperBuildFlag != 0) {
            UpdateMusicPositionTest(slot);
        }
        break;
    case ObjectKind::StageSelect:
        if (DeveloperBuildFlag != 0) {
            UpdateStageSelectDev(slot);
        } else {
            // Outside developer builds the plain stage select runs; its painter below makes the
            // same choice.
            UpdateStageSelect(slot);
        }
        break;
    case ObjectKind::TimelineEditor:
        if (DeveloperBuildFlag != 0) {
            UpdateTimelineEditor(slot);
        }
        break;
    case ObjectKind::TuningScreen:
        if (DeveloperBuildFlag != 0) {
            UpdateTuningScreen(slot);
        }
        break;
    default:
        break;
    }
}

// A kind without a painter, 0 included, draws nothing.
void PaintObjectOfKind(int slot, int kind)
{
    // The object is read once here for its alpha, blend mode, timer and phase. The slot must index
    // the pool, and the kind argument, not object.kind, chooses the painter.
    const GameObject& object = ObjectPool[slot];
    switch (kind) {
    // Screen-space sprites drawn with the object's own alpha and blend mode.
    case ObjectKind::LogoScene:
    case ObjectKind::CutInPortrait:
        PaintScreenSpriteBlended(slot, object.alpha, object.blendMode);
        break;
    case ObjectKind::TitleScreen:
        PaintTitleScreen(slot);
        break;
    case ObjectKind::OptionsScreen:
        PaintOptionsScreen(slot);
        break;
    // Projected sprites drawn with the object's own alpha and blend mode. The glow made by
    // DeliverEnemy (PulsingAttachment) and the attached effect are drawn this way.
    case ObjectKind::TitleMenuEntry:
    case ObjectKind::Debris:
    case ObjectKind::FlashRing:
    case ObjectKind::PulsingAttachment:
    case ObjectKind::RepeatSpawner:
    case ObjectKind::Afterimage:
    case ObjectKind::FollowerEnemy:
    case ObjectKind::Boss14Marker:
    case ObjectKind::AttachedEffect:
    case ObjectKind::GlyphBlock:
        PaintProjectedSpriteBlended(slot, object.alpha, object.blendMode);
        break;
    case ObjectKind::HorizonBackdrop:
        PaintHorizonBackdrop(slot);
        break;
    case ObjectKind::HorizonStripFar:
    case ObjectKind::HorizonStripNear:
        PaintHorizonStrip(slot);
        break;
    case ObjectKind::ScoreWatcher:
        PaintScoreHud(slot);
        break;
    case ObjectKind::PauseHandler:
        PaintShadowedScreenSprite(slot);
        break;
    case ObjectKind::ContinuePrompt:
        PaintContinuePrompt(slot);
        break;
    case ObjectKind::GameOver:
        PaintGameOver(slot);
        break;
    case ObjectKind::RankingDisplay:
    case ObjectKind::NameEntry:
        PaintRankingTable(slot);
        break;
    // The largest group is drawn as projected objects with no blend arguments, so alpha and
    // blendMode are not passed.
    case ObjectKind::BossExplosion:
    case ObjectKind::MountTransfer:
    case ObjectKind::GroundTargetA:
    case ObjectKind::PostObstacle:
    case ObjectKind::BarObstacle:
    case ObjectKind::BlockObstacle:
    case ObjectKind::SoftObstacleA:
    case ObjectKind::GroundTargetB:
    case ObjectKind::WallObstacle:
    case ObjectKind::SoftObstacleB:
    case ObjectKind::EnemyBulletA:
    case ObjectKind::EnemyBulletB:
    case ObjectKind::EnemyBulletC:
    case ObjectKind::EnemyBulletD:
    case ObjectKind::EnemyBulletE:
    case ObjectKind::BonusItem:
    case ObjectKind::SmallEnemyB:
    case ObjectKind::SmallEnemyC:
    case ObjectKind::SmallEnemyD:
    case ObjectKind::SmallEnemyE:
    case ObjectKind::SmallEnemyF:
    case ObjectKind::SmallEnemyG:
    case ObjectKind::SmallEnemyH:
    case ObjectKind::GroundTrail:
    case ObjectKind::Boss2:
    case ObjectKind::CarrierEnemy:
    case ObjectKind::Boss3:
    case ObjectKind::FallingObject:
    case ObjectKind::CrawlerNest:
    case ObjectKind::Crawler:
    case ObjectKind::Boss4FirstForm:
    case ObjectKind::Boss4:
    case ObjectKind::Boss5:
    case ObjectKind::Boss5Carrier:
    case ObjectKind::Boss5ChainSegment:
    case ObjectKind::MineEmitter:
    case ObjectKind::PostRider:
    case ObjectKind::Boss6:
    case ObjectKind::TrackingMine:
    case ObjectKind::Boss6Satellite:
    case ObjectKind::Boss8:
    case ObjectKind::HoppingBomb:
    case ObjectKind::Boss9:
    case ObjectKind::Boss10:
    case ObjectKind::Boss10FirstForm:
    case ObjectKind::Boss10FirstFormFollower:
    case ObjectKind::Boss13:
    case ObjectKind::Boss13Segment:
    case ObjectKind::Boss11:
    case ObjectKind::Boss11FirstForm:
    case ObjectKind::RampGate:
    case ObjectKind::Boss12:
    case ObjectKind::Boss14:
    case ObjectKind::Boss15:
    case ObjectKind::Boss17:
    case ObjectKind::Boss15FirstForm:
    case ObjectKind::HomingMine:
    case ObjectKind::BurstingMine:
    case ObjectKind::Boss18:
    case ObjectKind::Boss18Dropper:
    case ObjectKind::ArmingDebris:
    case ObjectKind::BouncingReward:
        PaintProjectedObject(slot);
        break;
    // The parts are painted after the body, by a second call on the same slot.
    case ObjectKind::Boss8FirstForm:
        PaintProjectedObject(slot);
        PaintBoss8FirstFormParts(slot);
        break;
    // These kinds pass their own alpha and blendMode. SmallEnemyA, StaffRollFlyer and ZoomBomb
    // below keep their alpha but force blend mode 1 or 2.
    case ObjectKind::EnemyBulletBlended:
    case ObjectKind::EnemyBulletScripted:
    case ObjectKind::Boss16:
        PaintProjectedObjectBlended(slot, object.alpha, object.blendMode);
        break;
    case ObjectKind::SmallEnemyA:
    case ObjectKind::StaffRollFlyer:
        PaintProjectedObjectBlended(slot, object.alpha, 1);
        break;
    // The zoom bomb always draws in blend mode 2, whatever its blendMode field holds.
    case ObjectKind::ZoomBomb:
        PaintProjectedObjectBlended(slot, object.alpha, 2);
        break;
    // Plain projected sprites with no alpha or blend mode. The linked animation is one of them,
    // while Boss12Beam, which shares its update, is drawn as a hit-box quad.
    case ObjectKind::Explosion:
    case ObjectKind::GroundExplosion:
    case ObjectKind::CancelSpark:
    case ObjectKind::DroppedItem:
    case ObjectKind::Orbiter:
    case ObjectKind::Boss3Pod:
    case ObjectKind::LinkedAnimation:
        PaintProjectedSprite(slot);
        break;
    case ObjectKind::BonusTally:
        PaintBonusTally(slot);
        break;
    case ObjectKind::PlayerShip:
        PaintPlayerShip(slot);
        break;
    case ObjectKind::PlayerCrash:
        PaintPlayerCrash(slot);
        break;
    case ObjectKind::FlyingMount:
        PaintFlyingMount(slot);
        break;
    case ObjectKind::ScreenFade:
        PaintScreenFade(slot);
        break;
    case ObjectKind::NoticeCaption:
        PaintNoticeCaption(slot);
        break;
    case ObjectKind::TitleCard:
        PaintTitleCard(slot);
        break;
    case ObjectKind::EpilogueText:
        PaintEpilogueTextBox(slot);
        break;
    case ObjectKind::GroundVehicle:
        PaintGroundVehicle(slot);
        break;
    case ObjectKind::AttackNameBanner:
        PaintBannerSprite(slot);
        break;
    case ObjectKind::Boss1:
        PaintBoss1(slot);
        break;
    case ObjectKind::Boss2Part:
        PaintBoss2Part(slot);
        break;
    case ObjectKind::Boss6FirstForm:
        PaintBoss6FirstForm(slot);
        break;
    case ObjectKind::Boss6TetheredPod:
        PaintBoss6TetheredPod(slot);
        break;
    case ObjectKind::Boss7:
        PaintBoss7(slot);
        break;
    case ObjectKind::Boss7Afterimage:
        PaintBoss7Afterimage(slot);
        break;
    // The glow level is the spawner's timer. UpdateWarpInSpawner raises it by 16 up to 255, then
    // lowers it by 16 until it is 0 or below, before the enemy is delivered.
    case ObjectKind::WarpInSpawner:
        PaintWarpInGlow(slot, object.timer);
        break;
    case ObjectKind::ExtendingBar:
        PaintExtendingBar(slot);
        break;
    // Drawn from its hit box rather than from a sprite.
    case ObjectKind::Boss12Beam:
        PaintProjectedHitBoxQuad(slot);
        break;
    case ObjectKind::Boss12FirstForm:
    case ObjectKind::Boss14FirstForm:
        PaintStateSizedSprite(slot);
        break;
    case ObjectKind::AnchoredShot:
        PaintAnchoredShot(slot);
        break;
    case ObjectKind::VanishingPointSprite:
        PaintVanishingPointSprite(slot);
        break;
    case ObjectKind::ExpandingOrb:
        PaintExpandingOrb(slot);
        break;
    case ObjectKind::Boss1Part:
        PaintBoss1Part(slot);
        break;
    // The ground scroller draws nothing directly here; it passes its slot to
    // QueueGroundPlaneRequest.
    case ObjectKind::GroundScroller:
        QueueGroundPlaneRequest(slot);
        break;
    // Pairs with UpdateAttackTimer, which leaves the result in phase and slides posY and raises
    // alpha for 240 frames after a capture or a fail.
    case ObjectKind::AttackTimer:
        PaintAttackTimer(slot);
        break;
    case ObjectKind::TimeRecordScreen:
        PaintTimeRecordScreen(slot);
        break;
    case ObjectKind::SoundTest:
        PaintSoundTest(slot);
        break;
    case ObjectKind::ReplayMenu:
        PaintReplayMenu(slot);
        break;
    // StageController is painted only in developer builds, though it is updated in every build.
    case ObjectKind::StageController:
        if (DeveloperBuildFlag != 0) {
            PaintStageControllerDev(slot);
        }
        break;
    case ObjectKind::MusicPositionTest:
        if (DeveloperBuildFlag != 0) {
            PaintMusicPositionTest(slot);
        }
        break;
    case ObjectKind::StageSelect:
        if (DeveloperBuildFlag != 0) {
            PaintStageSelectDev(slot);
        } else {
            PaintStageSelect(slot);
        }
        break;
    case ObjectKind::TimelineEditor:
        if (DeveloperBuildFlag != 0) {
            PaintTimelineEditor(slot);
        }
        break;
    case ObjectKind::TuningScreen:
        if (DeveloperBuildFlag != 0) {
            PaintTuningScreen(slot);
        }
        break;
    // Phase picks the space: nonzero draws in screen space, and zero projects the effect into the
    // scene. Both use its alpha and blend mode.
    case ObjectKind::StageBoundEffect:
        if (object.phase != 0) {
            PaintScreenSpriteBlended(slot, object.alpha, object.blendMode);
        } else {
            PaintProjectedSpriteBlended(slot, object.alpha, object.blendMode);
        }
        break;
    default:
        break;
    }
}
