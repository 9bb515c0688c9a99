#pragma once

#include <engine/ui/DrawList.h>

#include <cstdint>
#include <string_view>

// The look of every window and floor in one place: palette, sizes at the 1080x1920 reference of the canvas
// scaler, and motion. Change a value here, never per window.
namespace QF::Game::Kit::Style
{

constexpr Engine::UI::Color Hex(std::uint32_t _rgb, float _alpha = 1.0f)
{
    return {static_cast<float>((_rgb >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((_rgb >> 8) & 0xFFu) / 255.0f, static_cast<float>(_rgb & 0xFFu) / 255.0f,
            _alpha};
}

// ---- palette
inline constexpr Engine::UI::Color kPanel = Hex(0xFFF6E8);
inline constexpr Engine::UI::Color kPanelBorder = Hex(0xE0C9A6);
inline constexpr Engine::UI::Color kShadow = Hex(0x000000, 0.25f);
inline constexpr Engine::UI::Color kDim = Hex(0x000000, 0.55f);
inline constexpr Engine::UI::Color kHeader = Hex(0x2F6FB2);
inline constexpr Engine::UI::Color kPrimary = Hex(0x3CB371);
inline constexpr Engine::UI::Color kPrimaryPressed = Hex(0x2E8B57);
inline constexpr Engine::UI::Color kDisabled = Hex(0xB8B8B8);
inline constexpr Engine::UI::Color kSecondary = Hex(0xF0A030);
inline constexpr Engine::UI::Color kDanger = Hex(0xE05A4F);
inline constexpr Engine::UI::Color kCash = Hex(0xF2C230);
inline constexpr Engine::UI::Color kGem = Hex(0x3FC7E8);
inline constexpr Engine::UI::Color kTicket = Hex(0xB07CE8);
inline constexpr Engine::UI::Color kStar = Hex(0xFFB000);
inline constexpr Engine::UI::Color kBadge = Hex(0xE53935);
inline constexpr Engine::UI::Color kTextOnLight = Hex(0x3A2E22);
inline constexpr Engine::UI::Color kTextOnDark = Hex(0xFFFFFF);
inline constexpr Engine::UI::Color kSkyTop = Hex(0x9FD3E6);
inline constexpr Engine::UI::Color kSkyBottom = Hex(0xE9F4F7);
// The lawn the hotel stands on.
inline constexpr Engine::UI::Color kGround = Hex(0x9CCB7A);
inline constexpr Engine::UI::Color kWorker = Hex(0x1E9E9E);
inline constexpr Engine::UI::Color kOwnWorker = Hex(0xF2C230);
// Characters' heads and guests' hair.
inline constexpr Engine::UI::Color kSkin = Hex(0xF1C9A5);
inline constexpr Engine::UI::Color kHair = Hex(0x5A3B25);
inline constexpr Engine::UI::Color kWhite = Hex(0xFFFFFF);
// Under messages drawn in pure red or pure green (the name editor's): both keep 4.5:1 on it.
inline constexpr Engine::UI::Color kMessageBand = Hex(0x141414);
// The hotel's shell: floor slabs, back and side walls, the roof; a locked floor in greys.
inline constexpr Engine::UI::Color kFloorSlab = Hex(0xD9B38C);
inline constexpr Engine::UI::Color kFloorWall = Hex(0xFFF6E8);
inline constexpr Engine::UI::Color kFloorSide = Hex(0xE0C9A6);
inline constexpr Engine::UI::Color kHotelRoof = Hex(0x2F6FB2);
inline constexpr Engine::UI::Color kLockedSlab = Hex(0x9A9A9A);
inline constexpr Engine::UI::Color kLockedWall = Hex(0xD0D0D0);
// Dirt patches on the floor, and the scenery: plants in pots, warm wall lamps.
inline constexpr Engine::UI::Color kDirt = Hex(0x7A5230);
inline constexpr Engine::UI::Color kPlant = Hex(0x3C9A5F);
inline constexpr Engine::UI::Color kPot = Hex(0xC0703A);
inline constexpr Engine::UI::Color kLamp = Hex(0xFFD27A);
// A room's door sign: free or taken.
inline constexpr Engine::UI::Color kRoomFree = kPrimary;
inline constexpr Engine::UI::Color kRoomTaken = kDanger;

// The colour of a station type by its name ("Room", "Suite", "Restaurant", …); grey for an unknown one.
Engine::UI::Color StationColor(std::string_view _type);
// `_color` darkened toward black by `_share` (0 keeps it, 1 is black); alpha kept.
Engine::UI::Color Shade(Engine::UI::Color _color, float _share);
// One of the eight soft body tones of guests, by any index (wraps).
Engine::UI::Color GuestColor(int _index);
// The workers' teal in one of four depths, by the worker type's index (wraps).
Engine::UI::Color WorkerColor(int _typeIndex);

// ---- sizes (canvas units at the reference resolution)
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
inline constexpr int kTitleText = 64;
inline constexpr int kBodyText = 44;
inline constexpr int kSmallText = 34;
inline constexpr int kHudText = 52;
inline constexpr float kTouchTarget = 120.0f;
inline constexpr float kHudButton = 150.0f;
inline constexpr float kIconShare = 0.6f;
inline constexpr float kCornerRadius = 32.0f;
inline constexpr float kPadding = 40.0f;
inline constexpr float kSpacing = 24.0f;
inline constexpr float kHeaderHeight = 130.0f;
inline constexpr float kShadowOffset = 6.0f;
inline constexpr const char* kBoldFont = "DejaVuSans-Bold";
inline constexpr const char* kRegularFont = "DejaVuSans";

// ---- motion (seconds)
inline constexpr float kPressScale = 0.94f;
inline constexpr float kPressSeconds = 0.08f;
inline constexpr float kWindowShowFromScale = 0.85f;
inline constexpr float kWindowShowSeconds = 0.2f;
inline constexpr float kWindowHideSeconds = 0.15f;
inline constexpr float kBadgeShowSeconds = 0.2f;
inline constexpr float kBadgePulseScale = 1.1f;
inline constexpr float kBadgePulseSeconds = 1.0f;

// ---- sound (volumes 0..1 of a sound step, before the effects volume)
inline constexpr float kClickVolume = 0.6f;
inline constexpr float kCoinsVolume = 0.5f;
// Particles arrive in bursts: one coin sound per this many seconds.
inline constexpr float kCoinsCooldownSeconds = 0.08f;
inline constexpr float kRewardVolume = 0.8f;
inline constexpr float kPurchaseVolume = 0.8f;

} // namespace QF::Game::Kit::Style
