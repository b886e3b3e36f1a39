// Takes a number of 1.00 shooting payments on one order of a data folder, as a
// second front-desk seat would while another program does the same.
// Usage: payment_writer <data folder> <order number> <rounds>
#include "core/common/Dates.h"
#include "core/orders/Payments.h"
#include "core/store/Connections.h"
#include "core/store/DataFolder.h"
#include "core/store/DbError.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 1;
    using namespace studio;
    if (!store::openShared(DataFolder(args[1]))) return 2;
    const qint64 kehuid = args[2].toLongLong();
    const int rounds = args[3].toInt();
    for (int i = 0; i < rounds; ++i) {
        try {
            const orders::PaymentResult r = orders::takeShootingPayment(
                store::mainDb(), kehuid,
                {QStringLiteral("王芳"), dates::todayText(), QStringLiteral("1")},
                QStringLiteral("1"));
            if (!r.ok) return 3;
        } catch (const DbError&) {
            return 4;
        }
    }
    store::closeShared();
    return 0;
}
