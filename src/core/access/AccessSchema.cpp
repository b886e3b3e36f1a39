// Tables and changes of this area, appended to the data folder's history.
#include "store/Schema.h"

namespace studio::schema {

std::vector<Migration> accessMigrations() {
    std::vector<Migration> list;
    return list;
}

}  // namespace studio::schema
