#pragma once

#include "core/common/Status.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace studio::catalogue {

struct Department {
    qint64 id = 0;
    QString name;
};

std::vector<Department> departments(const QSqlDatabase& db);
// Adds a department; refuses an empty name. Returns the new id through *id.
Status addDepartment(const QSqlDatabase& db, const QString& name, qint64* id = nullptr);
Status renameDepartment(const QSqlDatabase& db, qint64 id, const QString& name);
// Deletes a department with its employees (their photographs stay). One transaction.
void deleteDepartment(const QSqlDatabase& db, qint64 id);

// A row of renyuan as the staff window edits it.
struct Employee {
    qint64 id = 0;  // 0 for an employee not stored yet
    QString bm;     // employee number
    QString name;
    QString bm1;   // department id as text
    QString gsid;  // branch
    QString jibie;
    QString shengri;  // "yyyy-MM-dd" or ""
    QString shenfenzheng;
    QString tel;
    QString addr;
    QString hetongdate;  // "yyyy-MM-dd" or ""
    QString jibengongzi;
    QString gangweigongzi;
    QString gonglinggongzi;
    QString peixunfei;
    QString yanglao;
    QString yiliao;
    QString bz;
    QString departmentName;  // looked up from bumen; read only
};

// Employees by number.
std::vector<Employee> employees(const QSqlDatabase& db);
std::optional<Employee> employee(const QSqlDatabase& db, qint64 id);
// Employees whose birthday (month and day of shengri) falls on the day, by number;
// and how many there are. The daily reminder asks for tomorrow's.
std::vector<Employee> employeesBornOn(const QSqlDatabase& db, const QDate& day);
int countEmployeesBornOn(const QSqlDatabase& db, const QDate& day);

// Empty branch becomes "1"; empty pension, medical, seniority, position and base
// pay become "0.00"; amounts are written "0.00"; an identity-card "x" is upper case.
Employee withDefaults(Employee e);
// Number, name, telephone and department given; amounts are numbers; dates are
// dates; the identity-card number is digits, the last of which may be "X".
Status checkEmployee(const Employee& e);

// Stores a new employee, and the photograph when there is one (picture bytes for
// yuangongpic). The employee row and the photographs change together: a failure
// in either database leaves both as they were. Returns the new id through *id.
// Throws DbError.
Status addEmployee(const QSqlDatabase& main, const QSqlDatabase& pictures, Employee e,
                   const QByteArray& photo = {}, qint64* id = nullptr);
// Stores the changes of an existing employee; a photograph given replaces the
// employee's photographs, and a new number takes them along. Both databases change
// together, as for addEmployee.
Status updateEmployee(const QSqlDatabase& main, const QSqlDatabase& pictures, Employee e,
                      const QByteArray& photo = {});
// Deletes the employee and the photographs kept under the employee's number (when
// the picture database is open: a missing one never keeps an employee). The
// photographs stay when the employee row cannot be deleted.
void deleteEmployee(const QSqlDatabase& main, const QSqlDatabase& pictures, qint64 id);

// The employee's latest photograph; empty when there is none.
QByteArray employeePhoto(const QSqlDatabase& pictures, const QString& bm);

}  // namespace studio::catalogue
