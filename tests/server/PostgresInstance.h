#pragma once
// A PostgreSQL server of Debian's packages for one test program: initdb in
// a temporary folder, listening only on a Unix socket in that folder, stopped
// and removed at the end. PostgreSQL refuses to run as root, so under root
// the cluster belongs to the "postgres" account the package creates.

#include <memory>
#include <string>

#include "ChildProcess.h"

class PostgresInstance {
public:
    // Nothing when the binaries are missing (*why says so) or the server did not start.
    static std::unique_ptr<PostgresInstance> Start(std::string* why);
    ~PostgresInstance();

    // A new, empty database; its libpq connection text.
    std::string CreateDatabase(const std::string& name);

private:
    PostgresInstance() = default;
    std::string Conninfo(const std::string& database) const;

    std::string folder_;
    std::unique_ptr<ChildProcess> server_;
};
