#pragma once
// The users of the user list as the program uses them, decoded from the office's rows once.

#include "store/database.h"

#include <QList>
#include <QString>

namespace daylo {

struct User {
    QString id, name;
    QString password;    // the login's password (the row's computer_name column)
    QString rate;        // the user's own rate column as stored
    int department = 0;  // the office's department number (its name is in the settings)
    QString recordRow;   // the row as read, kept in the list's hidden column
};

// The rows of "select * from user_list" in their order.
QList<User> usersOf(const QueryResult& rows);

}  // namespace daylo
