// Drives the server with the official MCP TypeScript client over Streamable HTTP.
// Usage: node client.cjs <node_modules folder's parent> <url> <token>
// Prints one line per step and exits with 0 when every step behaved as expected.
'use strict';
const path = require('path');
const { createRequire } = require('module');

const [, , sdkRoot, url, token] = process.argv;
const sdk = createRequire(path.join(sdkRoot, 'package.json'));
const { Client } = sdk('@modelcontextprotocol/sdk/client/index.js');
const { StreamableHTTPClientTransport } = sdk('@modelcontextprotocol/sdk/client/streamableHttp.js');

function fail(step, detail) {
  console.log(`FAIL ${step}: ${detail}`);
  process.exit(1);
}

// Asks for aVersion in initialize instead of the client's newest one.
class VersionTransport extends StreamableHTTPClientTransport {
  constructor(u, opts, version) { super(u, opts); this.version = version; }
  send(message, options) {
    if (this.version && message.method === 'initialize') {
      message = { ...message, params: { ...message.params, protocolVersion: this.version } };
    }
    return super.send(message, options);
  }
}

function connectWith(headers, version) {
  const client = new Client({ name: 'vellora-interop', version: '1.0.0' });
  const transport = new VersionTransport(new URL(url), { requestInit: { headers } }, version);
  return client.connect(transport).then(() => client);
}

(async () => {
  // Without the token the server refuses the connection.
  try {
    const c = await connectWith({});
    await c.close();
    fail('no token', 'connected without a token');
  } catch (e) {
    console.log(`ok no token refused: ${String(e.message).slice(0, 120)}`);
  }

  const client = await connectWith({ Authorization: `Bearer ${token}` });
  console.log(`ok connected: server ${JSON.stringify(client.getServerVersion())}`);

  const { tools } = await client.listTools();
  const names = tools.map((t) => t.name);
  if (!names.includes('list_items')) fail('list tools', names.join(','));
  const listItems = tools.find((t) => t.name === 'list_items');
  if (!listItems.outputSchema || listItems.title !== 'List Items') fail('list tools', JSON.stringify(listItems));
  console.log(`ok listed ${tools.length} tools: ${names.join(', ')}`);

  // The client checks structuredContent against the tool's output schema.
  const items = await client.callTool({ name: 'list_items', arguments: {} });
  if (!items.structuredContent || !Array.isArray(items.structuredContent.items)) fail('list_items', JSON.stringify(items));
  console.log(`ok list_items: ${JSON.stringify(items.structuredContent)}`);

  // ... and refuses structured content that breaks the schema.
  try {
    await client.callTool({ name: 'list_layers', arguments: {} });
    fail('output schema', 'content against the schema accepted');
  } catch (e) {
    console.log(`ok list_layers refused by the client: ${String(e.message).slice(0, 100)}`);
  }

  const failed = await client.callTool({ name: 'error_result', arguments: {} });
  if (failed.isError !== true) fail('isError', JSON.stringify(failed));
  console.log(`ok error_result: isError ${failed.isError}, ${JSON.stringify(failed.content)}`);

  try {
    await client.callTool({ name: 'no_such_tool', arguments: {} });
    fail('unknown tool', 'no error');
  } catch (e) {
    if (e.code !== -32602) fail('unknown tool', `${e.code} ${e.message}`);
    console.log(`ok unknown tool: ${e.code} ${e.message}`);
  }

  await client.ping();
  console.log('ok ping');
  await client.close();
  console.log('ok closed');

  // Every version the server agrees to is kept, any other is answered with the newest; the
  // client then sends it in the MCP-Protocol-Version header of every request.
  const auth = { Authorization: `Bearer ${token}` };
  for (const [asked, agreed] of [['2024-11-05', '2024-11-05'], ['2025-03-26', '2025-03-26'],
    ['2025-06-18', '2025-06-18'], ['2025-11-25', '2025-11-25'], ['2026-07-28', '2025-11-25'],
    ['2024-10-07', '2025-11-25']]) {
    const c = await connectWith(auth, asked);
    const got = c.transport.protocolVersion;
    if (got !== agreed) fail(`version ${asked}`, `agreed ${got}`);
    const listed = await c.listTools();
    const called = await c.callTool({ name: 'list_items', arguments: {} });
    if (listed.tools.length !== tools.length || !called.structuredContent) fail(`version ${asked}`, JSON.stringify(called));
    await c.ping();
    await c.close();
    console.log(`ok version ${asked}: agreed ${got}`);
  }

  // Clients side by side, each call answered with its own arguments.
  const many = await Promise.all([...Array(8)].map(() => connectWith(auth)));
  await Promise.all(many.map(async (c, i) => {
    for (let k = 0; k < 10; k++) {
      const r = await c.callTool({ name: 'echo', arguments: { i, k } });
      if (r.content[0].text !== JSON.stringify({ i, k })) fail('parallel clients', r.content[0].text);
    }
  }));
  for (const c of many) await c.close();
  console.log('ok 8 clients side by side');
  process.exit(0);
})().catch((e) => fail('unexpected', e && e.stack ? e.stack : String(e)));
