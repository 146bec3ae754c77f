/*
 * Answers a request for the caller's own projects. The session picks the user, the request body is
 * read into a list query, and the user's project records are handed to the shared list code that
 * builds the reply.
 */
#include "DataRoutes.h"

namespace QuorvaneLocal::Private
{

namespace
{

using Json = nlohmann::ordered_json;

} // namespace

Reply HandleUserProjects(RouteCall& Call)
{
	// Projects belong to developer accounts; guests and visitors reach a project through its API key alone.
	if (!Call.Caller || Call.Caller->IsGuest())
	{
		return ErrorReply(403, "Forbidden", "A guest session has no projects; log in with a developer account");
	}
	const size_t User = static_cast<size_t>(Call.Caller->UserIndex);
	// The bounds test must come first, since it guards the index; a negative UserIndex would
	// become a huge size_t and end here too.
	if (User >= Call.State.Data.Users.size() || !Call.State.Data.Users[User].bDeveloper)
	{
		return ErrorReply(403, "Forbidden", "Only developer accounts have a project list");
	}
	const std::vector<ListField> Fields = {
		{"_id", "", [](const Json& Project) { return ValueAt(Project, {"apiKey", "id"}); }},
		{"_name", "name", [](const Json& Project) { return ValueAt(Project, {"name"}); }},
	};
	ListQuery Query;
	if (std::optional<Reply> Bad = ReadListQuery(Call.Body, Fields, {}, Query))
	{
		return *Bad;
	}
	std::vector<const Json*> Projects;
	for (const ProjectData* Project : Call.State.Data.UserProjects[User])
	{
		// Only addresses are collected, so the records must stay in place until ListContent
		// returns.
		Projects.push_back(&Project->Record());
	}
	return OkReply(ListContent(Query, std::move(Projects)));
}

} // namespace QuorvaneLocal::Private
