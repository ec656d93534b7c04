#include "entry/users.h"

#include "core/textfields.h"

namespace daylo {

QList<User> usersOf(const QueryResult& rows)
{
    // The columns of user_list: user_id, user_name, computer_name, w_ntanka, w_gtanka, office.
    QList<User> users;
    users.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        users.append({rows.value(r, 0), rows.value(r, 1), rows.value(r, 2), rows.value(r, 4),
                      toIntDef(rows.value(r, 5), 0), rows.recordRows()[r]});
    }
    return users;
}

}  // namespace daylo
