#pragma once

namespace studio::ui {

class Tfmmain;

// Attaches every window the program has to its navigation key. Each area attaches
// its own windows in its Attach.cpp; keys without a window stay disabled in the
// menus and hubs.
void attachWindows(Tfmmain& main);

void attachAccessWindows(Tfmmain& main);
void attachCatalogueWindows(Tfmmain& main);
void attachOrderWindows(Tfmmain& main);
// The order windows by stage: booking and customer detail; shooting, payments,
// service staff, schedule and cancellation; selection, post-production, pickup.
void attachBookingWindows(Tfmmain& main);
void attachShootingWindows(Tfmmain& main);
void attachLaterStageWindows(Tfmmain& main);
// The picture-use settings of 【选片系统】.
void attachPhotoWindows(Tfmmain& main);
// Data clearing and the goods consistency check.
void attachMaintenanceWindows(Tfmmain& main);

}  // namespace studio::ui
