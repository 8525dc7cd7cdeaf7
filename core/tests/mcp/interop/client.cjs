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

function connectWith(headers) {
  const client = new Client({ name: 'vellora-interop', version: '1.0.0' });
  const transport = new StreamableHTTPClientTransport(new URL(url), { requestInit: { headers } });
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
  process.exit(0);
})().catch((e) => fail('unexpected', e && e.stack ? e.stack : String(e)));
