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
// The order records: daily reminders, order editing, the viewer and the review.
void attachOrderRecordWindows(Tfmmain& main);
// The picture-use settings of 【选片系统】.
void attachPhotoWindows(Tfmmain& main);
// Single-item income, the financial reports, expenses and the statistics charts.
void attachFinanceWindows(Tfmmain& main);
// Stock-in and the stock alert.
void attachStockWindows(Tfmmain& main);
// The customer query, customer status, the address list and the VIP conditions.
void attachCustomerWindows(Tfmmain& main);
// Bridal make-up, wedding video and dress rental.
void attachSideServiceWindows(Tfmmain& main);
// Data clearing and the goods consistency check.
void attachMaintenanceWindows(Tfmmain& main);
// Staff performance, pay and counter duty.
void attachStaffWindows(Tfmmain& main);

}  // namespace studio::ui
