#pragma once

#include <engine/ui/DrawList.h>

#include <array>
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
inline constexpr Engine::UI::Color kPrimary = Hex(0x25854C);
inline constexpr Engine::UI::Color kPrimaryPressed = Hex(0x1C6B3C);
inline constexpr Engine::UI::Color kDisabled = Hex(0xB8B8B8);
inline constexpr Engine::UI::Color kSecondary = Hex(0xF0A030);
// Under text (white on it); kDangerShape is for shapes only, never under text.
inline constexpr Engine::UI::Color kDanger = Hex(0xC0392B);
inline constexpr Engine::UI::Color kDangerShape = Hex(0xE05A4F);
inline constexpr Engine::UI::Color kCash = Hex(0xF2C230);
inline constexpr Engine::UI::Color kGem = Hex(0x3FC7E8);
inline constexpr Engine::UI::Color kTicket = Hex(0xB07CE8);
inline constexpr Engine::UI::Color kStar = Hex(0xFFB000);
// The alert badge's disc carries a white "!": the danger red, the badge red of the look (#E53935) keeping
// only 4.2:1 under white.
inline constexpr Engine::UI::Color kBadge = kDanger;
inline constexpr Engine::UI::Color kTextOnLight = Hex(0x3A2E22);
inline constexpr Engine::UI::Color kTextOnDark = Hex(0xFFFFFF);
// A hint in an empty field (on white).
inline constexpr Engine::UI::Color kPlaceholderText = Hex(0x6E6E6E);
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
inline constexpr Engine::UI::Color kRoomTaken = kDangerShape;

// ---- text on its background: every pair a window draws text with, each at least kMinimumContrast
struct TextPair
{
    std::string_view Use;
    Engine::UI::Color Text;
    Engine::UI::Color Background;
};
inline constexpr float kMinimumContrast = 4.5f;
inline constexpr std::array kTextPairs = {
    TextPair{"panel", kTextOnLight, kPanel},
    TextPair{"white card", kTextOnLight, kWhite},
    TextPair{"header band", kTextOnDark, kHeader},
    TextPair{"heading on a panel", kHeader, kPanel},
    TextPair{"heading on a card", kHeader, kWhite},
    TextPair{"primary button", kTextOnDark, kPrimary},
    TextPair{"primary button pressed", kTextOnDark, kPrimaryPressed},
    TextPair{"secondary button", kTextOnLight, kSecondary},
    TextPair{"disabled button", kTextOnLight, kDisabled},
    TextPair{"danger button, price not affordable", kTextOnDark, kDanger},
    TextPair{"badge", kTextOnDark, kBadge},
    TextPair{"placeholder", kPlaceholderText, kWhite},
    TextPair{"information text", kTextOnDark, kMessageBand},
    TextPair{"message in red", Hex(0xFF0000), kMessageBand},
    TextPair{"message in green", Hex(0x00FF00), kMessageBand},
    TextPair{"ad banner", kTextOnLight, kDisabled},
};
// The text colour of the pair whose background is `_background` (a button face, a band); for a colour that
// no pair names, whichever of kTextOnLight and kTextOnDark reads better on it.
Engine::UI::Color TextOn(Engine::UI::Color _background);
// WCAG contrast ratio of two opaque colours (1 to 21).
float Contrast(Engine::UI::Color _a, Engine::UI::Color _b);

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
// The smallest size a label shrinks to when its text is too wide for it.
inline constexpr int kMinimumText = 24;
inline constexpr float kTouchTarget = 120.0f;
inline constexpr float kHudButton = 150.0f;
inline constexpr float kIconShare = 0.6f;
inline constexpr float kCornerRadius = 32.0f;
inline constexpr float kPadding = 40.0f;
inline constexpr float kSpacing = 24.0f;
inline constexpr float kHeaderHeight = 130.0f;
inline constexpr float kShadowOffset = 6.0f;

// ---- the heads-up screen's frame (reference units): what it covers along each edge, so that the chapter's
// view keeps the hotel clear of it
inline constexpr float kHudMargin = 12.0f;
inline constexpr float kHudBarHeight = 110.0f;
// The ad banner's band along the bottom edge while a banner shows (BANNER_HEIGHT at the reference).
inline constexpr float kBannerBand = 168.0f;
// The resource bars along the top; the side columns of round buttons below them.
inline constexpr float kHudTopInset = kHudMargin + kHudBarHeight + kHudMargin;
inline constexpr float kHudColumnWidth = kHudButton;
inline constexpr float kHudSideInset = kHudMargin + kHudColumnWidth + kHudMargin;
// Along the bottom: the banner band, the row of wide buttons (the income boost's timer just above it), and
// above them the row of the upgrade card.
inline constexpr float kHudCardHeight = 126.0f;
inline constexpr float kHudCardRowBottom = kSpacing + kHudButton + 60.0f;
inline constexpr float kHudBottomInset = kBannerBand + kHudCardRowBottom + kHudCardHeight + kHudMargin;

// ---- the world at the chapter's default view: the hotel's width (a floor and its walls, world units) fills
// the band between the side columns, so one world unit is kWorldPixelsPerUnit reference pixels; a world
// canvas at kWorldCanvasScale draws one canvas unit as one reference pixel, so its text reads at the sizes
// above.
inline constexpr float kHotelViewWidth = 10.2f;
inline constexpr float kWorldPixelsPerUnit = (kReferenceWidth - 2 * kHudSideInset) / kHotelViewWidth;
inline constexpr float kWorldCanvasScale = 1.0f / kWorldPixelsPerUnit;
// The lawn shown below the hotel, above the HUD's bottom rows.
inline constexpr float kLawnBelowHotel = 40.0f;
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
