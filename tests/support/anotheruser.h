#pragma once
// Runs a piece of a test as a user other than root, for what root is never refused (a
// folder it may not write to). As root, the body runs in a child process that has dropped
// to the user nobody (65534), and what it returns comes back through a pipe; as an
// ordinary user it runs here, as that user. The body returns "" when all went as it
// should, otherwise what went wrong; QTest checks cannot run in the child.
#include <QString>
#include <functional>
#include <optional>

// nullopt when no other user can be had (root without the right to change its user).
std::optional<QString> asAnotherUser(const std::function<QString()>& body);

// Whether the body runs as another user than the test's own (as root: yes).
bool runsInAChild();
